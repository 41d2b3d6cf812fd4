#pragma once

#include <QWebEngineView>

namespace selvana {

class HakPage;

// The route planner's page in a web view, where it runs as on the planner's own site, so the
// user can search on it; "Preuzmi" then reads the document as the view shows it. Built only
// with SELVANA_WEBENGINE.
class PlannerWebView : public QWebEngineView {
    Q_OBJECT
public:
    PlannerWebView(HakPage& hak, QWidget* parent = nullptr);
    ~PlannerWebView() override;

    // The page the planner sent for address (its base for links, forms and resources).
    void showPage(const QString& html, const QString& address);

private:
    HakPage& m_hak;
};

} // namespace selvana
