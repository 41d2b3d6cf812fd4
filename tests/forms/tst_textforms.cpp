/*
 * Tests TextForms conversions between values and their Croatian texts: numbers with comma decimals
 * and dot grouping, dates and times. Formatting and parsing are checked against fixed rows. The
 * program's number parser is compared bit for bit with a general reading kept here, over listed
 * odd texts and over random formatted values. parseNumber and parseCell must accept and refuse the
 * same texts, each with its own error text.
 */
#include "base/AppError.h"
#include "base/TextForms.h"
#include "tst_forms.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>

using namespace selvana;
using namespace Qt::StringLiterals;

void TextFormsTest::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QString>("text");

    // Rounding goes half away from zero on the decimal text, not on the binary value. 2.675 is
    // stored slightly below 2.675, yet it formats as 2,68, and -0.004 gives 0,00 with no minus
    // sign.
    QTest::newRow("half up on binary below") << 2.675 << 2 << true << u"2,68"_s;
    QTest::newRow("1.005") << 1.005 << 2 << true << u"1,01"_s;
    QTest::newRow("negative half away") << -0.005 << 2 << true << u"-0,01"_s;
    QTest::newRow("tiny negative is zero") << -0.004 << 2 << true << u"0,00"_s;
    QTest::newRow("grouped") << 1234.5 << 2 << true << u"1.234,50"_s;
    QTest::newRow("millions") << -1234567.891 << 2 << true << u"-1.234.567,89"_s;
    // With grouping off, only the dot separators go; the two decimals stay.
    QTest::newRow("km plain") << 1234.5 << 2 << false << u"1234,50"_s;
    QTest::newRow("integer") << 12345.0 << 0 << true << u"12.345"_s;
    QTest::newRow("integer half") << 2.5 << 0 << true << u"3"_s;
    QTest::newRow("rate") << 7.5345675 << 6 << true << u"7,534568"_s;
    QTest::newRow("hundred") << 100.0 << 2 << true << u"100,00"_s;
    QTest::newRow("thousand") << 1000.0 << 2 << true << u"1.000,00"_s;
    // The product is about 930.1423 and formats as 930,14, the total the form test expects.
    QTest::newRow("advance x rate") << 123.45 * 7.534567 << 2 << true << u"930,14"_s;
}

void TextFormsTest::formats()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, grouping);
    QFETCH(QString, text);
    QCOMPARE(TextForms::formatNumber(value, decimals, grouping), text);
}

void TextFormsTest::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");

    QTest::newRow("empty is zero") << QString() << 0.0 << true;
    QTest::newRow("grouped amount") << u"1.234,50"_s << 1234.5 << true;
    QTest::newRow("negative") << u"-0,5"_s << -0.5 << true;
    QTest::newRow("spaces") << u" 12 "_s << 12.0 << true;
    QTest::newRow("letters") << u"12a"_s << 0.0 << false;
    QTest::newRow("exponent") << u"1e5"_s << 0.0 << false;
    QTest::newRow("two commas") << u"1,2,3"_s << 0.0 << false;
    QTest::newRow("nan") << u"nan"_s << 0.0 << false;
    QTest::newRow("inner minus") << u"1-2"_s << 0.0 << false;
}

void TextFormsTest::parses()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, ok);
    try {
        QCOMPARE(TextForms::parseNumber(text), value);
        QVERIFY(ok);
    } catch (const AppError& e) {
        QVERIFY(!ok);
        QCOMPARE(e.text(), u"'%1' is not a valid floating point value"_s.arg(text));
    }
    // parseCell must accept and refuse exactly the same texts, with a fixed message instead of one
    // quoting the text.
    try {
        TextForms::parseCell(text);
        QVERIFY(ok);
    } catch (const AppError& e) {
        QVERIFY(!ok);
        QCOMPARE(e.text(), u"Cell does not contain a float value"_s);
    }
}

namespace {

// The general reading every number text went through before the program's own texts got a
// path of their own: whatever the texts, both must agree to the bit.
double generalReading(const QString& text, bool* ok)
{
    // Dots are dropped wherever they stand, so "12.34" reads as 1234 and "5." as 5. The comma
    // becomes the decimal point only after the checks.
    QString plain = text.trimmed();
    plain.remove(u'.');
    if (plain.isEmpty()) {
        *ok = true;
        return 0.0;
    }
    // Only digits, commas and a sign in first place pass; for example, "1-2" fails at the minus
    // and "−5" at its non-ASCII minus.
    int commas = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar ch = plain.at(i);
        if (ch == u',')
            ++commas;
        else if (!((ch == u'-' || ch == u'+') && i == 0) && !(ch >= u'0' && ch <= u'9')) {
            *ok = false;
            return 0.0;
        }
    }
    plain.replace(u',', u'.');
    const double value = commas <= 1 ? plain.toDouble(ok) : 0.0;
    if (commas > 1 || !std::isfinite(value))
        *ok = false;
    // A refused text always yields +0.0; -0.0 can come back only from a successful reading such as
    // "-0,00".
    return *ok ? value : 0.0;
}

} // namespace

void TextFormsTest::ownNumbersReadAsBefore_data()
{
    QTest::addColumn<QString>("text");
    // What formatNumber writes, plus malformed, signed, non-ASCII-digit and precision-edge inputs;
    // each becomes a row named by its own text.
    const char16_t* texts[] = {
        // what the program writes
        u"0", u"0,00", u"-0,00", u"1.234,50", u"-1.234.567,89", u"999.999.999.999,99", u"7,534567",
        u"0,000001", u"12.345", u"1234,50", u"170", u"2,675", u"0,1", u"0,3", u"123456789012345678,9",
        // grouping not in threes, stray dots
        u"12.34", u"1.2.3", u".5", u"5.", u"1..000", u"1.000.", u".", u"-.5", u"1.000,5.0",
        // signs
        u"-", u"+", u"+5", u"--5", u"-+5", u"5-", u"- 5", u"−5",
        // commas
        u",", u",5", u"5,", u"-,5", u"1,2,3", u"1.234,", u",,",
        // leading zeros, long and huge
        u"007", u"00,50", u"-0", u"0000000000000000000000000000000000000001",
        u"1000000000000000000000000000000000000000000000", u"1e5", u"1E5", u"inf", u"nan", u"0x10",
        // spaces, letters, Croatian letters, other digits
        u" 12 ", u"12 ", u"\t3,5", u"1 234,50", u"12a", u"čšž", u"5č", u"Ž", u"٣", u"１２", u"½", u"",
        u"1.234,50 kn",
        // where digits stop being exact in a double (2^53) and powers of ten stop being exact (10^22)
        u"9.007.199.254.740.991", u"9.007.199.254.740.992", u"9.007.199.254.740.993", u"-9007199254740993",
        u"90.071.992.547.409,93", u"900.719.925.474.099,3", u"123.456.789.012.345,67",
        u"0,0000000000000000000001", u"0,00000000000000000000001", u"1,0000000000000000000001",
        u"4.503.599.627.370.495,5", u"0,1000000000000000055511151231257827"};
    for (const char16_t* text : texts)
        QTest::newRow(QString::fromUtf16(text).toUtf8().constData()) << QString::fromUtf16(text);
    // 400 nines exceed the double range, and 60 threes after the comma exceed a double's
    // precision.
    QTest::newRow("many digits") << QString(400, u'9');
    QTest::newRow("many decimals") << u"0,"_s + QString(60, u'3');
}

void TextFormsTest::ownNumbersReadAsBefore()
{
    QFETCH(QString, text);
    bool expectedOk = false, ok = false;
    const double expected = generalReading(text, &expectedOk);
    const double value = TextForms::tryParseNumber(text, &ok);
    QCOMPARE(ok, expectedOk);
    // bit_cast compares raw bits, so +0 and -0 count as different.
    QCOMPARE(std::bit_cast<quint64>(value), std::bit_cast<quint64>(expected)); // to the bit, -0 included
}

// Amounts, rates and km as the program formats them, over every magnitude it stores: read
// to the bit as the general path reads them.
void TextFormsTest::formattedNumbersReadAsBefore()
{
    // A fixed seed makes every run read the same 200,000 texts.
    QRandomGenerator rng(20130514);
    for (int i = 0; i < 200000; ++i) {
        // Decimals run from 0 to 8 and magnitudes from 10^0 to 10^15. Values are uniform within
        // plus or minus half the magnitude, with grouping on or off at random.
        const int decimals = int(rng.bounded(9));
        const double magnitude = std::pow(10.0, rng.bounded(16));
        const double value = (rng.generateDouble() - 0.5) * magnitude;
        const QString text = TextForms::formatNumber(value, decimals, rng.bounded(2) == 0);
        bool expectedOk = false, ok = false;
        const double expected = generalReading(text, &expectedOk);
        const double read = TextForms::tryParseNumber(text, &ok);
        // Every formatted text must parse on both paths and then agree to the bit.
        QVERIFY2(ok && expectedOk, qPrintable(text));
        QVERIFY2(std::bit_cast<quint64>(read) == std::bit_cast<quint64>(expected), qPrintable(text));
    }
}

void TextFormsTest::dates()
{
    QCOMPARE(TextForms::formatDate(QDate(2013, 3, 5)), u"05.03.2013"_s);
    // Every typed form a clerk uses reads as the same day; anything else is no date at all.
    const QDate march5(2013, 3, 5);
    // Accepted: one- or two-digit day and month, an optional final dot, and eight bare digits with
    // surrounding spaces.
    for (const QString& typed :
         {u"05.03.2013"_s, u"5.3.2013"_s, u"05.03.2013."_s, u"5.3.2013."_s, u" 05032013 "_s, u"5.03.2013"_s})
        QCOMPARE(TextForms::parseDate(typed), march5);
    // Refused: impossible days, two-digit years, seven digits, extra or misplaced dots, other
    // separators, a sign, a zero day or year, month 13 and empty text.
    for (const QString& typed : {u"31.02.2013"_s, u"050313"_s, u"5.3.13"_s, u"0503201"_s, u"05.03.2013.."_s,
                                 u"05032013."_s, u"5/3/2013"_s, u"+5.3.2013"_s, u"05.3"_s, u""_s,
                                 u"a5.03.2013"_s, u"00.03.2013"_s, u"05.13.2013"_s, u"05.03.0000"_s})
        QVERIFY2(!TextForms::parseDate(typed).isValid(), qPrintable(typed));
    QCOMPARE(TextForms::formatTime(QTime(7, 5)), u"07:05"_s);
    // Times use hours and minutes; 24:00 is refused as no such hour.
    QCOMPARE(TextForms::parseTime(u"23:59"_s), QTime(23, 59));
    QVERIFY(!TextForms::parseTime(u"24:00"_s).isValid());
}
