#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

namespace selvana {

// The central bank's daily exchange-rate lists, as the currencies list takes them over.
namespace RateList {

// The kind of rate taken from each currency; its number is the stored value of cb_kupovni.
enum Kind { Buying = 1, Middle = 2, Selling = 3 };

struct Rate {
    QString code; // three letters
    QString rate; // for one unit of the currency, decimal comma
    bool operator==(const Rate&) const = default;
};

// The euro replaced the kuna on this day: lists from it on are euro lists.
QDate euroStart();
// The address of a day's list: the kuna-era text file or the euro-era service.
QString addressFor(const QDate& day, const QString& kunaBase, const QString& euroBase);

// The server's page for a list that does not exist.
bool isMissingListPage(QByteArrayView bytes);

// The currencies of a list as sent (text file or JSON), each with the chosen kind of rate,
// in the list's order; then the home currency with "1" ("HRK" for a kuna list, "EUR" for a
// euro list). Empty when the bytes hold no rate at all (an empty answer, an error page,
// garbage), so such a list never replaces the currencies list.
QList<Rate> parse(QByteArrayView bytes, Kind kind);

// Text-file lines: code and units in the first nine characters ("036AUD001"), then the
// buying, middle and selling rates; a rate is for the number of units given, so it is
// divided by them (for 10, 100 or 1000 units exactly: the decimal comma moves). Lines that
// do not read so are skipped.
QList<Rate> parseKunaList(QByteArrayView bytes, Kind kind);
// JSON: an array of objects with the string fields valuta, kupovni_tecaj, srednji_tecaj and
// prodajni_tecaj, each quoted as units of the currency per 1 EUR; the rate kept is euro for
// one unit. Anything that is not such an array gives no rates.
QList<Rate> parseEuroList(QByteArrayView bytes, Kind kind);

// A rate with enough decimals to keep six significant digits, decimal comma, no trailing
// zeros ("0,637592", "0,00249458", "1").
QString formatRate(double rate);

} // namespace RateList

} // namespace selvana
