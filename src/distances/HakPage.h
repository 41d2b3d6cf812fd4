#pragma once

#include <QByteArray>
#include <QString>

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
// fields. The planner's page is shown in `wb` (its HTML as text; the view only displays it).
class HakPage {
public:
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

    RouteLookup& lookup() { return *m_lookup; }
    // The bytes of the planner's page shown in wb.
    const QByteArray& shownPage() const { return m_shown; }

private:
    // The planner's query address for the two places; empty when there is nothing to ask.
    QString plannerAddress() const;
    void showPage(const QByteArray& page);
    // The fields from a reading; nothing is changed when one of its numbers is no number.
    void takeReading(const RouteReading& reading);

    Form& m_form;
    DistancesHost& m_host;
    std::unique_ptr<RouteLookup> m_lookup;
    QByteArray m_shown;
    QString m_shownAddress;                // what WWW_hak last asked for
    std::unique_ptr<QObject> m_navigation; // the WWW_hak fetch in flight; reset drops its answer
};

} // namespace selvana
