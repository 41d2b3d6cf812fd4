#pragma once

#include <QWidget>

class QScrollArea;
class QTabBar;

namespace selvana {

class Application;
class DistancesWindowModel;
class FormBinder;

// TfUdaljenosti on screen: the tabs of its three working pages over the pages, in a scroll
// area. Closing only hides it; it is never modal.
class DistancesWindow : public QWidget {
    Q_OBJECT
public:
    explicit DistancesWindow(Application& app, QWidget* parent = nullptr);

    // Shows (or raises) the window on a page.
    void open(int page);

private:
    QWidget* buildPages();

    DistancesWindowModel& m_model;
    FormBinder* m_binder;
    QScrollArea* m_scroll = nullptr;
    QTabBar* m_tabs = nullptr;
};

} // namespace selvana
