#include "net/FuelPrices.h"

#include "storage/SplitText.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// An option's value as the markup writes it ("9,86>" or, quoted, "\"9,86\">"); a price is
// four or five characters, anything else is malformed.
bool optionValue(const QString& piece, QString* value)
{
    qsizetype end = 0;
    if (piece.startsWith(u'"') || piece.startsWith(u'\'')) {
        end = piece.indexOf(piece.front(), 1);
        if (end < 0 || piece.mid(end + 1, 1) != u">")
            return false;
        *value = piece.mid(1, end - 1);
    } else {
        end = piece.indexOf(u'>');
        if (end < 0)
            return false;
        *value = piece.left(end);
    }
    return value->size() == 4 || value->size() == 5;
}

// The text after the price marker, quoted or not; -1 when there is none.
qsizetype afterPriceMarker(const QString& piece)
{
    for (const QString& marker : {u"=price>"_s, u"=\"price\">"_s, u"='price'>"_s}) {
        const qsizetype at = piece.indexOf(marker, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return at + marker.size();
    }
    return -1;
}

} // namespace

QStringList FuelPrices::kinds()
{
    return {u"Eurosuper BS 95"_s,     u"Eurosuper BS 95 Class"_s, u"Eurosuper BS 98+ Class"_s,
            u"Eurodizel BS"_s,        u"Eurodizel BS Class"_s,    u"Autoplin (UNP)"_s,
            u"Autoplin (UNP) *"_s,    u"Loživo ulje EURO"_s,      u"Plin"_s};
}

FuelPrices::Reading FuelPrices::CijeneGoriva(const QString& workText)
{
    Reading reading;
    if (isUsable())
        return reading;
    m_prices.clear();
    // Any number of pieces and any length: positions are plain sizes.
    for (const QString& piece : SplitText(workText, u"value="_s)) {
        if (piece.contains(u"</OPTION>"_s, Qt::CaseInsensitive)) {
            QString value;
            if (!optionValue(piece, &value)) {
                m_prices.clear();
                reading.ok = false;
                return reading;
            }
            m_prices << value;
        }
        if (piece.contains(u"actual_gas_price"_s, Qt::CaseInsensitive)) {
            const qsizetype from = afterPriceMarker(piece);
            if (from < 0) {
                reading.pricesNotSet = true;
                break;
            }
            const qsizetype to = piece.indexOf(u"</SPAN"_s, from, Qt::CaseInsensitive);
            if (to >= 0)
                m_prices << piece.mid(from, to - from);
        }
    }
    return reading;
}

QString FuelPrices::priceOf(int index) const
{
    return isUsable() && index >= 0 && index < m_prices.size() ? m_prices.at(index) : QString();
}

} // namespace selvana
