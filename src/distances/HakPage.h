#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace selvana {

class DistancesHost;
class Form;
class RouteLookup;
struct RouteReading;
class HomeCurrency;

// Page "HAK": asks the route planner for a route, reads its result page into the fields,
// works out the fuel cost, and copies the route and the toll into the main window's entry
// fields. The planner's page is shown in `wb` (its HTML as text; the view displays it).
// Without a planner address the page's queries are switched off.
class HakPage {
public:
    static inline const QString kPlannerOff = QStringLiteral("Planer putovanja nije postavljen.");

    HakPage(Form& form, DistancesHost& host);
    ~HakPage();

    // bt_hakClick ("Izračunaj"): returns at once; the button waits disabled until the
    // planner has answered or the wait has ended.
    void bt_hakClick();
    // Button4Click ("Preuzmi"): the result of the page shown, with the places typed on it.
    void Button4Click();
    // WWW_hak: leaving the departure field shows the planner's page for the two places.
    void WWW_hak();
    // The amount captions name the book's home currency: "Gorivo (kn)", "Gorivo (EUR)".
    void showHomeCurrency(const HomeCurrency& currency);
    // ce_gorivo_kn_lChange: consumption × length / 100 × price per litre.
    void fuelCost();
    void cb_gorivaChange();
    void Button2Click();
    void Button3Click();

    // A view that runs the planner's page (a web view) lets the user search on the page
    // itself; then the page as it shows it is what "Preuzmi" (and "Izračunaj" without both
    // places) reads. The reader asks the view for the document's markup and calls answer
    // with it, later or at once (empty: nothing to read). Unset (the default, and when the
    // view goes) the page the planner sent is read.
    using Answer = std::function<void(const QString& html)>;
    using ShownPageReader = std::function<void(Answer answer)>;
    void setShownPageReader(ShownPageReader reader);

    bool isPlannerOn() const { return m_plannerOn; }
    RouteLookup& lookup() { return *m_lookup; }
    // The bytes of the planner's page shown in wb, and the address they came from.
    const QByteArray& shownPage() const { return m_shown; }
    const QString& shownAddress() const { return m_pageAddress; }

private:
    // The planner's query address for the two places; empty when there is nothing to ask.
    QString plannerAddress() const;
    void startQuery();
    void showPage(const QByteArray& page, const QString& address);
    // "Preuzmi" on the markup shown: the fields and the places typed on the page.
    void takeShownPage(const QString& html);
    // The fields from a reading; nothing is changed when one of its numbers is no number.
    void takeReading(const RouteReading& reading);

    Form& m_form;
    DistancesHost& m_host;
    std::unique_ptr<RouteLookup> m_lookup;
    bool m_plannerOn = false;
    bool m_querying = false; // from "Izračunaj" to its end, the view's answer included
    bool m_taking = false;   // "Preuzmi" waits for the view's answer
    QByteArray m_shown;      // as the planner sent it
    QString m_shownText;     // the page as shown: decoded, or the view's own markup
    QString m_pageAddress;   // where m_shown came from
    QString m_askedAddress;  // what WWW_hak last asked for
    ShownPageReader m_reader;
    std::unique_ptr<QObject> m_navigation; // the WWW_hak fetch in flight; reset drops its answer
};

} // namespace selvana
