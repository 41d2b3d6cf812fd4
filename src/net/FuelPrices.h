#pragma once

#include <QString>
#include <QStringList>

namespace selvana {

// The planner's fuel price list, kept for the whole program run: entry i is the price of
// fuel kind i, usable only when there is one per kind.
class FuelPrices {
public:
    // The fuel kinds of cb_goriva, in order.
    static QStringList kinds();

    struct Reading {
        bool ok = true;              // false: malformed option values, the list emptied
        bool pricesNotSet = false;   // a price marker without its price: "Cijene goriva nisu postavljene."
    };
    // CijeneGoriva: fills the list from the planner's price markup (the fuel work text),
    // unless it already holds a price for every kind (prices are taken once per run).
    Reading CijeneGoriva(const QString& workText);

    bool isUsable() const { return m_prices.size() == kinds().size(); }
    const QStringList& prices() const { return m_prices; }
    // The price of fuel kind index; empty when the list is not usable.
    QString priceOf(int index) const;

private:
    QStringList m_prices;
};

} // namespace selvana
