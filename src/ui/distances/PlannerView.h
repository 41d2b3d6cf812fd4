#pragma once

#include <QTextBrowser>

namespace selvana {

// Shows the route planner's page as the server sent it, and nothing more: no script runs, no
// link is followed, no image or style sheet is loaded (from the network or from this machine).
class PlannerView : public QTextBrowser {
    Q_OBJECT
public:
    explicit PlannerView(QWidget* parent = nullptr);

    void showPage(const QString& html);
};

} // namespace selvana
