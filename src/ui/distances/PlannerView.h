#pragma once

#include <QTextBrowser>

namespace selvana {

class HakPage;
class TextField;

// Shows the route planner's page as the server sent it, and nothing more: no script runs, no
// link is followed, no image or style sheet is loaded (from the network or from this machine).
class PlannerView : public QTextBrowser {
    Q_OBJECT
public:
    explicit PlannerView(QWidget* parent = nullptr);

    void showPage(const QString& html);
};

// The widget `wb` of the HAK page, following the page shown: a web view where the program is
// built with one (the planner's page runs there and can be used), else a PlannerView.
QWidget* createPlannerView(HakPage& hak, TextField& shown, QWidget* parent);

} // namespace selvana
