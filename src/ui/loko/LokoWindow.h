#pragma once

#include <QPointer>
#include <QWidget>

namespace selvana {

class Application;
class FormBinder;
class LokoWindowModel;

// Tfr_loko on screen: the page "Loko-vožnje" (vehicles and drive log) and the page
// "Izvještaji"; a modal window that is hidden, not destroyed, when closed.
class LokoWindow : public QWidget {
    Q_OBJECT
public:
    LokoWindow(LokoWindowModel& model, QWidget* parent = nullptr);

    // bt_loko: window is made at the first opening and kept; the model rebinds when the
    // subject or year changed; then it is shown modally.
    static void open(Application& app, QPointer<LokoWindow>& window, QWidget* parent);

private:
    QWidget* buildDrivesPage();
    QWidget* buildReportsPage();

    LokoWindowModel& m_model;
    FormBinder* m_binder;
};

} // namespace selvana
