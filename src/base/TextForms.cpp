/*
 * Converts numbers, dates and times to and from the texts the program shows and stores: decimal
 * comma, dot-grouped thousands, dd.MM.yyyy and hh:mm. Numbers are rounded half away from zero
 * after the binary error is cleaned out. Parsing first tries an exact reader for the program's own
 * number texts, then a general path that takes looser input. Parse failures throw AppError with
 * the messages built at the end; tryParseNumber reports through ok instead.
 */
#include "base/TextForms.h"

#include "base/AppError.h"

#include <QByteArray>
#include <QLocale>

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace selvana::TextForms {

namespace {

double power10(int decimals)
{
    static constexpr double table[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // The table is exact for 0 to 9 decimals; any other count, negative included, goes to pow.
    return decimals >= 0 && decimals < 10 ? table[decimals] : std::pow(10.0, decimals);
}

// Groups the integer digits of "1234567,89" as "1.234.567,89".
QString groupThousands(const QString& plain)
{
    // For "-1234567,89", intStart is 1 and intEnd is 8. A dot follows each digit whose count of
    // remaining integer digits is a positive multiple of three, giving "-1.234.567,89".
    const qsizetype comma = plain.indexOf(u',');
    const qsizetype intEnd = comma < 0 ? plain.size() : comma;
    const qsizetype intStart = plain.startsWith(u'-') ? 1 : 0;
    QString out;
    out.reserve(plain.size() + plain.size() / 3);
    out += plain.left(intStart);
    for (qsizetype i = intStart; i < intEnd; ++i) {
        out += plain.at(i);
        const qsizetype left = intEnd - i - 1;
        if (left > 0 && left % 3 == 0)
            out += u'.';
    }
    out += plain.mid(intEnd);
    return out;
}

} // namespace

double roundTo(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double p = power10(decimals);
    const double scaled = value * p;
    if (std::fabs(scaled) >= 1e15)
        return value; // beyond the digits a double carries: nothing to round
    // Re-reading the scaled value through 15 significant digits undoes the binary
    // error (267.49999999999997 -> 267.5) before rounding half away from zero.
    const double cleaned = QByteArray::number(scaled, 'g', 15).toDouble();
    const double rounded = std::round(cleaned) / p;
    return rounded == 0.0 ? 0.0 : rounded; // no "-0,00"
}

QString formatNumber(double value, int decimals, bool grouping)
{
    if (!std::isfinite(value))
        return QString();
    // Rounded here first. For example, 267.49999999999997 printed with 'f' and 0 decimals would
    // show "267", but roundTo makes it 268.
    QString plain = QString::number(roundTo(value, decimals), 'f', decimals);
    plain.replace(u'.', u',');
    return grouping ? groupThousands(plain) : plain;
}

QString formatAmount(double value)
{
    return formatNumber(value, 2, true);
}

QString formatShortest(double value)
{
    if (!std::isfinite(value))
        return QString();
    // -0.0 equals 0.0, so it is turned into 0 and no "-0" appears. FloatingPointShortest gives the
    // fewest digits that read back as the same double.
    QString text = QString::number(value == 0.0 ? 0.0 : value, 'f', QLocale::FloatingPointShortest);
    text.replace(u'.', u',');
    return text;
}

namespace {

// The texts the program itself writes ("1.234,50", "-12", "0,000001"): digits in groups of
// three, an optional minus and decimal comma. Read straight from the characters, with the
// same correctly rounded conversion as the general path; false leaves the text to it.
bool parseOwnNumber(QStringView text, double& value)
{
    // Also bounds the stack buffer used by the slow conversion below.
    constexpr qsizetype kLongest = 40;
    const qsizetype size = text.size();
    if (size == 0 || size > kLongest)
        return false;
    const char16_t* chars = text.utf16();
    const bool negative = chars[0] == u'-';
    // Collects the integer and the fraction digits as one number; the decimal count later scales
    // it.
    quint64 digits = 0; // exact while there are at most 19 of them
    int digitCount = 0;
    qsizetype at = negative ? 1 : 0;
    const qsizetype digitsStart = at;
    qsizetype lastDot = -1;
    for (; at < size && chars[at] != u','; ++at) {
        const char16_t ch = chars[at];
        if (ch >= u'0' && ch <= u'9') {
            digits = digits * 10 + (ch - u'0');
            ++digitCount;
        } else if (ch == u'.' && at > digitsStart && (lastDot < 0 || at - lastDot == 4)) {
            lastDot = at;
        } else {
            return false;
        }
    }
    // Text with no integer digits, or whose last group is not three digits long ("1.23"), is left
    // to the general path.
    if (at == digitsStart || (lastDot >= 0 && at - lastDot != 4))
        return false;
    const qsizetype comma = at;
    if (comma < size) {
        // A trailing comma is refused here.
        if (++at == size)
            return false;
        for (; at < size; ++at) {
            const char16_t ch = chars[at];
            if (ch < u'0' || ch > u'9')
                return false;
            digits = digits * 10 + (ch - u'0');
            ++digitCount;
        }
    }
    // Digits up to 2^53 are a double exactly, and so are the powers of ten up to 10^22: their
    // quotient, rounded once by the division, is the correctly rounded value of the text.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const qsizetype decimals = comma < size ? size - comma - 1 : 0;
    // digitCount guards against quint64 overflow. Example: "1.234,50" gives digits 123450 and 2
    // decimals, so 123450 / 100 = 1234.5.
    if (digitCount <= 19 && digits <= (quint64(1) << 53) && decimals < qsizetype(std::size(kPowers))) {
        value = double(digits) / kPowers[decimals];
        if (negative)
            value = -value;
        return true;
    }
    // Otherwise the dots are dropped and the comma becomes a point for from_chars; an out-of-range
    // or infinite result is refused.
    char plain[kLongest + 1];
    int n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] != u'.')
            plain[n++] = chars[i] == u',' ? '.' : char(chars[i]);
    }
    const auto [end, error] = std::from_chars(plain, plain + n, value);
    return error == std::errc() && end == plain + n && std::isfinite(value);
}

} // namespace

double tryParseNumber(const QString& text, bool* ok)
{
    double fast = 0;
    if (parseOwnNumber(text, fast)) {
        *ok = true;
        return fast;
    }
    // The general path trims the text and removes every dot wherever it stands, so "1.2.3" reads
    // as 123.
    QString plain = text.trimmed();
    plain.remove(u'.');
    // Blank text, or text of dots only, counts as zero and succeeds.
    if (plain.isEmpty()) {
        *ok = true;
        return 0.0;
    }
    // Only digits, one sign in front and one decimal comma: "1e5", "inf" and "nan" are no amounts.
    int commas = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar ch = plain.at(i);
        if (ch == u',') {
            ++commas;
        } else if ((ch == u'-' || ch == u'+') && i == 0) {
        } else if (!(ch >= u'0' && ch <= u'9')) {
            *ok = false;
            return 0.0;
        }
    }
    plain.replace(u',', u'.');
    const double value = commas <= 1 ? plain.toDouble(ok) : 0.0;
    if (commas > 1 || !std::isfinite(value))
        *ok = false;
    return *ok ? value : 0.0;
}

double parseNumber(const QString& text)
{
    bool ok = false;
    const double value = tryParseNumber(text, &ok);
    if (!ok)
        throw AppError(floatMessage(text));
    return value;
}

QString tooLargeMessage()
{
    return u"Iznos je prevelik: najviše 999.999.999.999,99."_s;
}

// Same parsing as parseNumber, with a fixed message for table cells instead of one naming the
// text.
double parseCell(const QString& text)
{
    bool ok = false;
    const double value = tryParseNumber(text, &ok);
    if (!ok)
        throw AppError(u"Cell does not contain a float value"_s);
    return value;
}

int parseInteger(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed; a sign is left to toInt, and anything else, such as a
    // decimal comma, fails.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw AppError(integerMessage(text));
    return value;
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(u"dd.MM.yyyy"_s) : QString();
}

QDate parseDate(const QString& text)
{
    // "d.m.yyyy" or "dd.mm.yyyy", a final dot allowed, or the digits only "ddmmyyyy".
    QString t = text.trimmed();
    if (t.endsWith(u'.'))
        t.chop(1);
    const auto digits = [](QStringView part, int min, int max) {
        if (part.size() < min || part.size() > max)
            return -1;
        int value = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    int day = -1, month = -1, year = -1;
    const QStringView v(t);
    if (!t.contains(u'.')) {
        // Eight digits only when the text had no final dot: "01022024" is accepted, "01022024." is
        // not.
        if (t.size() == 8 && !text.trimmed().endsWith(u'.')) {
            day = digits(v.mid(0, 2), 2, 2);
            month = digits(v.mid(2, 2), 2, 2);
            year = digits(v.mid(4, 4), 4, 4);
        }
    } else {
        const QList<QStringView> parts = v.split(u'.');
        if (parts.size() == 3) {
            // Day and month take one or two digits and the year exactly four, so "1.2.2024" is 1
            // February 2024.
            day = digits(parts[0], 1, 2);
            month = digits(parts[1], 1, 2);
            year = digits(parts[2], 4, 4);
        }
    }
    // A part that failed gives -1, and year 0 is refused too.
    if (day < 0 || month < 0 || year < 1)
        return {};
    return QDate(year, month, day); // invalid for 31.02. and the like
}

QString formatTime(const QTime& time)
{
    return time.isValid() ? time.toString(u"hh:mm"_s) : QString();
}

QTime parseTime(const QString& text)
{
    // Two-digit hours are tried first, then the one-digit form such as "9:05".
    QTime time = QTime::fromString(text.trimmed(), u"hh:mm"_s);
    if (!time.isValid())
        time = QTime::fromString(text.trimmed(), u"h:mm"_s);
    return time;
}

QString floatMessage(const QString& text)
{
    // Used by parseNumber; parseCell has its own fixed text.
    return u"'%1' is not a valid floating point value"_s.arg(text);
}

QString integerMessage(const QString& text)
{
    return u"'%1' is not a valid integer value"_s.arg(text);
}

} // namespace selvana::TextForms
