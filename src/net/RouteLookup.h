#pragma once

#include "net/FuelPrices.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace selvana {

class Network;
class PlannerPage;

// What the planner's result page says about a route.
struct RouteReading {
    QString length;     // route_length, cleaned: "409,5"
    QString duration;   // route_duration, unchanged
    QString price;      // route_price, cleaned
    QString toll;       // toll_price, cleaned; empty: no result on the page
    QString fuelMarkup; // every gas_price element, one per line (the fuel work text)
    QString from;       // fast_route_from, when it is an input box
    QString to;         // fast_route_to, likewise
};

// The online route and fuel lookup without its window: the query address, the reading of
// the planner's page, the fuel prices and the fuel cost, and the texts the page shows.
class RouteLookup {
public:
    static inline const QString kWorking = QStringLiteral("Pričekajte ...");
    static inline const QString kFinished = QStringLiteral("Završio ...");
    static inline const QString kNotFound = QStringLiteral("Gradovi nisu nađeni.");
    static inline const QString kError = QStringLiteral("Greška!");
    static inline const QString kNewPrices = QStringLiteral("Ubačene nove cijene goriva");
    static inline const QString kPricesNotSet = QStringLiteral("Cijene goriva nisu postavljene.");
    static inline const QString kNoPrices = QStringLiteral("Cijene nisu uspješno preuzete s interneta.");
    static constexpr int kResultTimeoutMs = 25000;
    static constexpr double kDefaultConsumption = 6.5;

    explicit RouteLookup(const Network& network);

    // The planner's query address: base + "?o=qr&p1=" + from + "&p2=" + to, the place names
    // percent-encoded (UTF-8), so a name with "&", "#" or blanks stays one name.
    static QString queryAddress(const QString& base, const QString& from, const QString& to);
    // Number clean-up: the first "." becomes "," (only the first); trim removes blanks around.
    static QString cleanNumber(const QString& text, bool trim = false);
    // IzvuciPodatke's reading of a page; the length, price and toll cleaned.
    static RouteReading read(const PlannerPage& page);
    // ce_benzin: consumption (l/100 km) × length / 100 × price per litre.
    static double fuelCost(double consumption, double lengthKm, double pricePerLitre);
    // The texts the two "Ubaci" buttons write: the route ("Zagreb-Split") and the kind of cost.
    static QString routeName(const QString& from, const QString& to);
    static QString tollKind(const QString& from, const QString& to);

    struct Outcome {
        bool ok = false; // a result was read (the fields take reading)
        RouteReading reading;
        QByteArray page;      // the planner's page, for the view
        QStringList messages; // to show, in order
    };
    // bt_hakClick: with both places given, asks the planner (one query at a time, at most
    // kResultTimeoutMs) and reads its answer; with either empty, reads shownPage (the markup
    // shown; empty when none is) instead. Then CijeneGoriva from the page's price markup, or
    // from the fuel price page when the planner's page has none. done runs once, from the
    // event loop.
    void query(const QString& from, const QString& to, const QString& shownPage,
               std::function<void(const Outcome&)> done);
    // PreuzmiPodatke ("Preuzmi"): the page as shown, input boxes included; no messages,
    // the fuel prices untouched. Throws AppError for a page that is no HTML document.
    static RouteReading readShown(const QString& shownPage);

    bool isBusy() const { return m_busy; }
    void setResultTimeoutMs(int ms) { m_resultTimeoutMs = ms; }
    FuelPrices& fuelPrices() { return m_prices; }
    // cb_gorivaChange: the price of the chosen kind, or empty with kNoPrices to show.
    QString priceOf(int kindIndex) const { return m_prices.priceOf(kindIndex); }

private:
    // parse gives the page (and may throw); noPage: nothing was shown to read. fetched is the
    // planner's answer, for the view.
    void readAnswer(const std::function<PlannerPage()>& parse, bool noPage, const QByteArray& fetched);
    void takePrices(const QString& workText);
    void finish();

    const Network& m_net;
    FuelPrices m_prices;
    bool m_busy = false;
    int m_resultTimeoutMs = kResultTimeoutMs;
    Outcome m_outcome;
    std::function<void(const Outcome&)> m_done;
    QObject m_context;
};

} // namespace selvana
