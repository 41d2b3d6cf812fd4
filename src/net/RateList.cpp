#include "net/RateList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace selvana::RateList {

namespace {

constexpr QByteArrayView kMissingList = "Dokument koji ste";
constexpr int kHeadLength = 9; // numeric code, letter code, units

// For the bytes of a text list and the strings of a JSON list alike.
char16_t unit(char c)
{
    return char16_t(uchar(c));
}
char16_t unit(QChar c)
{
    return c.unicode();
}

template <class View> bool isCode(View code)
{
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](auto c) { return unit(c) >= u'A' && unit(c) <= u'Z'; });
}

template <class View> bool isDigits(View text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](auto c) { return unit(c) >= u'0' && unit(c) <= u'9'; });
}

// A rate as the lists write it: digits, one decimal comma, digits; nothing else.
template <class View> bool isRateText(View text)
{
    const auto comma = std::find_if(text.begin(), text.end(), [](auto c) { return unit(c) == u','; });
    const qsizetype at = comma - text.begin();
    return at > 0 && at < text.size() - 1 && isDigits(text.first(at)) && isDigits(text.sliced(at + 1));
}

double rateValue(QStringView text)
{
    return text.toString().replace(u',', u'.').toDouble();
}

// A rate for units of a currency as the rate for one: for 10, 100 or 1000 units the decimal
// comma moves ("2,505879" for 100 → "0,02505879"), so the list's digits stay as they are.
QString perUnit(const QString& quoted, int units)
{
    if (units == 1)
        return quoted;
    int places = 0;
    for (int u = units; u > 1 && u % 10 == 0; u /= 10)
        ++places;
    if (units != int(std::pow(10, places)))
        return formatRate(rateValue(quoted) / units);
    const qsizetype comma = quoted.indexOf(u',');
    QString digits = quoted.left(comma) + quoted.mid(comma + 1);
    qsizetype point = comma - places;
    if (point < 1) {
        digits.prepend(QString(1 - point, u'0'));
        point = 1;
    }
    while (point > 1 && digits.startsWith(u'0')) {
        digits.remove(0, 1);
        --point;
    }
    return digits.left(point) + u',' + digits.mid(point);
}

QString homeRate()
{
    return u"1"_s;
}

} // namespace

QDate euroStart()
{
    return QDate(2023, 1, 1);
}

QString addressFor(const QDate& day, const QString& kunaBase, const QString& euroBase)
{
    if (day >= euroStart())
        return euroBase.isEmpty() ? QString()
                                  : euroBase + u"?datum-primjene="_s + day.toString(u"yyyy-MM-dd"_s);
    if (kunaBase.isEmpty())
        return QString();
    QString base = kunaBase;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u"/tecajn/f"_s + day.toString(u"ddMMyy"_s) + u".dat"_s;
}

bool isMissingListPage(QByteArrayView bytes)
{
    return bytes.indexOf(kMissingList) >= 0;
}

QString formatRate(double rate)
{
    if (!(rate > 0) || !std::isfinite(rate))
        return QString();
    const int magnitude = int(std::floor(std::log10(rate)));
    const int decimals = std::max(0, 5 - magnitude);
    QString text = QString::number(rate, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text.replace(u'.', u',');
}

QList<Rate> parseKunaList(QByteArrayView bytes, Kind kind)
{
    QList<Rate> rates;
    // Byte views throughout: a line becomes strings only for the code and rate it keeps.
    // Line 0 is the list's header.
    qsizetype start = bytes.indexOf('\n');
    while (start >= 0 && start < bytes.size()) {
        ++start;
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(start, end - start).trimmed();
        start = end;
        if (line.size() <= kHeadLength)
            continue;
        const QByteArrayView code = line.sliced(3, 3);
        const QByteArrayView unitsText = line.sliced(6, 3);
        if (!isDigits(line.first(3)) || !isDigits(unitsText) || !isCode(code))
            continue;
        // The rate fields are right-aligned in fixed columns, so any run of blanks parts them.
        QByteArrayView fields[3];
        int count = 0;
        qsizetype at = kHeadLength;
        while (at < line.size()) {
            while (at < line.size() && line[at] == ' ')
                ++at;
            if (at == line.size())
                break;
            qsizetype fieldEnd = at;
            while (fieldEnd < line.size() && line[fieldEnd] != ' ')
                ++fieldEnd;
            if (count == 3) {
                count = 4;
                break;
            }
            fields[count++] = line.sliced(at, fieldEnd - at);
            at = fieldEnd;
        }
        if (count != 3 || !isRateText(fields[0]) || !isRateText(fields[1]) || !isRateText(fields[2]))
            continue;
        const int units = unitsText.toInt();
        // The home currency is 1 by definition and comes last.
        if (units <= 0 || code == "HRK")
            continue;
        const QString quoted = QString::fromLatin1(fields[kind - 1]);
        rates.push_back({QString::fromLatin1(code), units == 1 ? quoted : perUnit(quoted, units)});
    }
    if (!rates.isEmpty())
        rates.push_back({u"HRK"_s, homeRate()});
    return rates;
}

QList<Rate> parseEuroList(QByteArrayView bytes, Kind kind)
{
    static const QString kFields[] = {u"kupovni_tecaj"_s, u"srednji_tecaj"_s, u"prodajni_tecaj"_s};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return {};
    QList<Rate> rates;
    for (const QJsonValue& entry : doc.array()) {
        const QJsonObject object = entry.toObject();
        const QString code = object.value(u"valuta"_s).toString();
        QString quoted = object.value(kFields[kind - 1]).toString();
        quoted.remove(u'.');
        // One entry that is not a rate makes the answer something other than a list.
        if (!isCode(QStringView(code)) || !isRateText(QStringView(quoted)) || !(rateValue(quoted) > 0))
            return {};
        if (code == u"EUR" || code == u"HRK")
            continue;
        rates.push_back({code, formatRate(1.0 / rateValue(quoted))});
    }
    if (!rates.isEmpty())
        rates.push_back({u"EUR"_s, homeRate()});
    return rates;
}

// A code twice in a list would be a second record under one key: the first stays.
QList<Rate> withoutRepeats(QList<Rate> rates)
{
    QList<Rate> kept;
    kept.reserve(rates.size());
    QSet<QString> seen;
    seen.reserve(rates.size());
    for (const Rate& rate : rates) {
        if (!seen.contains(rate.code)) {
            seen.insert(rate.code);
            kept << rate;
        }
    }
    return kept;
}

QList<Rate> parse(QByteArrayView bytes, Kind kind)
{
    if (kind < Buying || kind > Selling)
        kind = Selling;
    if (isMissingListPage(bytes))
        return {};
    const QByteArrayView trimmed = bytes.trimmed();
    if (trimmed.startsWith('[') || trimmed.startsWith('{'))
        return withoutRepeats(parseEuroList(trimmed, kind));
    return withoutRepeats(parseKunaList(bytes, kind));
}

} // namespace selvana::RateList
