#pragma once

#include <QString>

namespace selvana {

// Where the program goes on the network; an empty address switches its feature off.
struct NetAddresses {
    QString connectionCheck; // opened by the connection check
    QString ratesKuna;       // base of the kuna-era text lists: + "/tecajn/f" + ddmmyy + ".dat"
    QString ratesEuro;       // the euro-era list service: + "?datum-primjene=" + yyyy-mm-dd
    QString updateServer;    // the maker's server; its files are below "download/" + productFolder
    QString productFolder;
    QString productNumber;   // products_id of the product page
    QString routePlanner;    // base of the planner's query address
    QString fuelPrices;      // the fuel price page
    int timeoutMs = 10000;   // one download attempt
};

} // namespace selvana
