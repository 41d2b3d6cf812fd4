/*
 * Checks RateList in four areas: the address chosen for a day, parsing of fixed-column kuna lists
 * and JSON euro lists into code and rate pairs for the buying, middle or selling kind, refusal of
 * anything that is not a list, and the six-significant-digit rate format. Rates are compared as
 * strings with a decimal comma. fixture reads files from the HNB_FIXTURES folder, kunaLine builds
 * one synthetic list line, and codes reduces a parsed list to its currency codes so their order
 * can be compared.
 */
#include "TestFiles.h"
#include "net/RateList.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::test;
using Rate = RateList::Rate;

namespace {

QByteArray fixture(const char* name)
{
    return readFile(QStringLiteral(HNB_FIXTURES "/") + QString::fromLatin1(name));
}

// One kuna-list line as the server writes it: code and units, then three rates right-aligned
// in 15 columns each.
QByteArray kunaLine(const char* head, const char* buying, const char* middle, const char* selling)
{
    // Each rate is padded on the left to 15 characters, so "12345,678901" (12 characters) leaves
    // only 3 blanks before it, while "8,613150" leaves 7.
    return QByteArray(head) + QByteArray(buying).rightJustified(15, ' ') +
           QByteArray(middle).rightJustified(15, ' ') + QByteArray(selling).rightJustified(15, ' ') + "\r\n";
}

QStringList codes(const QList<Rate>& rates)
{
    QStringList out;
    for (const Rate& r : rates)
        out << r.code;
    return out;
}

} // namespace

class RateListTest : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void realKunaListInEveryKind_data();
    void realKunaListInEveryKind();
    void fixedColumnsKeepRatesOfTenAndMore();
    void realEuroListEndsWithEuro();
    void noRateLineIsNoList_data();
    void noRateLineIsNoList();
    void formatKeepsSixSignificantDigits();
};

void RateListTest::addresses_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("address");
    // The kuna address is the kuna base, then tecajn/f, the day as ddMMyy and .dat, so 18 March
    // 2013 gives f180313.dat. From 1 January 2023 on, the euro base takes the ISO date as a
    // datum-primjene query.
    QTest::newRow("kuna era") << QDate(2013, 3, 18) << u"http://k/tecajn/f180313.dat"_s;
    QTest::newRow("last kuna day") << QDate(2022, 12, 31) << u"http://k/tecajn/f311222.dat"_s;
    QTest::newRow("first euro day") << QDate(2023, 1, 1) << u"http://e/v3?datum-primjene=2023-01-01"_s;
}

void RateListTest::addresses()
{
    QFETCH(QDate, day);
    QFETCH(QString, address);
    QCOMPARE(RateList::addressFor(day, u"http://k/"_s, u"http://e/v3"_s), address);
    // Empty base addresses give an empty address for any day, which turns the lookup off.
    QCOMPARE(RateList::addressFor(day, QString(), QString()), QString()); // switched off
}

void RateListTest::realKunaListInEveryKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("aud");
    QTest::addColumn<QString>("huf"); // quoted for 100 forints: the comma moves, the digits stay
    QTest::newRow("buying") << 1 << u"5,101517"_s << u"0,02498361"_s;
    QTest::newRow("middle") << 2 << u"5,116868"_s << u"0,02505879"_s;
    QTest::newRow("selling") << 3 << u"5,132219"_s << u"0,02513397"_s;
}

void RateListTest::realKunaListInEveryKind()
{
    QFETCH(int, kind);
    QFETCH(QString, aud);
    QFETCH(QString, huf);
    // Kind(kind) casts the row's integer, so these rows rely on 1, 2 and 3 being Buying, Middle
    // and Selling.
    const QList<Rate> rates = RateList::parse(fixture("f300713.dat"), RateList::Kind(kind));
    QCOMPARE(codes(rates),
             (QStringList{u"AUD"_s, u"CAD"_s, u"CZK"_s, u"DKK"_s, u"HUF"_s, u"JPY"_s, u"NOK"_s, u"SEK"_s,
                          u"CHF"_s, u"GBP"_s, u"USD"_s, u"EUR"_s, u"PLN"_s, u"HRK"_s}));
    QCOMPARE(rates.first().rate, aud);
    QCOMPARE(rates.at(4).rate, huf);
    // The list's own currency comes last, with rate 1 whichever kind is read.
    QCOMPARE(rates.last(), (Rate{u"HRK"_s, u"1"_s}));
}

void RateListTest::fixedColumnsKeepRatesOfTenAndMore()
{
    // The columns leave fewer blanks before a rate of 10 or more; those currencies stay.
    const QByteArray list = "148310720133107201303\r\n" +
                            kunaLine("826GBP001", "8,613150", "8,639067", "8,664984") +
                            kunaLine("999XAU001", "12345,678901", "12400,000000", "99999,999999") +
                            kunaLine("348HUF100", "2,498361", "2,505879", "2,513397") +
                            kunaLine("999XAG010", "10,000000", "20,000000", "30,500000") +
                            kunaLine("999XPT003", "3,000000", "3,000000", "9,300000") +
                            kunaLine("191HRK001", "1,000000", "1,000000", "1,000000") + "\r\n";
    // Units that are a power of ten move the comma and keep every digit: HUF per 100 turns
    // 2,513397 into 0,02513397, and XAG per 10 turns 30,500000 into 3,0500000. XPT per 3 is
    // divided instead, 9,3 / 3 = 3,1, and formatted anew.
    const QList<Rate> rates = RateList::parse(list, RateList::Selling);
    QCOMPARE(rates, (QList<Rate>{{u"GBP"_s, u"8,664984"_s},
                                 {u"XAU"_s, u"99999,999999"_s},
                                 {u"HUF"_s, u"0,02513397"_s},
                                 {u"XAG"_s, u"3,0500000"_s},
                                 {u"XPT"_s, u"3,1"_s}, // not a power of ten: divided
                                 {u"HRK"_s, u"1"_s}}));
}

void RateListTest::realEuroListEndsWithEuro()
{
    // The euro list's rates are inverted into euro per unit, as the 1 / 1,5684 below shows, and
    // the list closes with EUR at 1 and has no kuna entry.
    const QList<Rate> selling = RateList::parse(fixture("tecajn-eur_2023-01-04.json"), RateList::Selling);
    QVERIFY(selling.size() > 5);
    QCOMPARE(selling.first(), (Rate{u"AUD"_s, u"0,637592"_s})); // 1 / 1,5684
    QCOMPARE(selling.last(), (Rate{u"EUR"_s, u"1"_s}));
    QVERIFY(!codes(selling).contains(u"HRK"_s));
    // Buying keeps its meaning: the bank gives fewer euro for a unit than it asks.
    const QList<Rate> buying = RateList::parse(fixture("tecajn-eur_2023-01-04.json"), RateList::Buying);
    QCOMPARE(buying.first(), (Rate{u"AUD"_s, u"0,635647"_s})); // 1 / 1,5732
}

void RateListTest::noRateLineIsNoList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << QByteArray("147300720133107201313\r\n");
    QTest::newRow("error page") << QByteArray(
        "<html><body>Dokument koji ste tražili ne postoji.</body></html>\r\n");
    // A valid rate line followed by a line that is not one still gives no list: one bad line voids
    // the whole input instead of yielding part of it.
    QTest::newRow("error page with a list")
        << QByteArray("h\r\n036AUD001       5,101517       5,116868       "
                      "5,132219\r\nDokument koji ste tražili\r\n");
    QTest::newRow("html") << QByteArray("<!DOCTYPE html>\n<html><head></head><body><p>x</p></body></html>");
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x80garbage\n\x00\x00\x00\x7f\n", 18);
    QTest::newRow("too few fields") << QByteArray("h\r\n036AUD001       5,101517       5,116868\r\n");
    // A fourth number on the line makes it no rate line, just as too few numbers do.
    QTest::newRow("four fields") << QByteArray("h\r\n036AUD001  5,101517  5,116868  5,132219  1,0\r\n");
    QTest::newRow("lower-case code") << QByteArray("h\r\n036aud001  5,101517  5,116868  5,132219\r\n");
    QTest::newRow("rate without comma") << QByteArray("h\r\n036AUD001  5,101517  5116868  5,132219\r\n");
    QTest::newRow("letter in units") << QByteArray("h\r\n036AUD0O1  5,101517  5,116868  5,132219\r\n");
    QTest::newRow("tab between rates") << QByteArray("h\r\n036AUD001  5,101517\t5,116868  5,132219\r\n");
    QTest::newRow("json object") << QByteArray(R"({"valuta":"AUD","prodajni_tecaj":"1,5"})");
    QTest::newRow("json empty array") << QByteArray("[]");
    QTest::newRow("json without the rate") << QByteArray(R"([{"valuta":"AUD","srednji_tecaj":"1,5"}])");
    // One bad entry voids the whole JSON list, just as one bad line does in the kuna form.
    QTest::newRow("json with one bad rate")
        << QByteArray(R"([{"valuta":"AUD","prodajni_tecaj":"1,5"},{"valuta":"CAD","prodajni_tecaj":"x"}])");
    // A rate of zero counts as bad, so no list comes out.
    QTest::newRow("json rate zero") << QByteArray(R"([{"valuta":"AUD","prodajni_tecaj":"0,0"}])");
    QTest::newRow("truncated json") << QByteArray(R"([{"valuta":"AUD","prodajni_tecaj":"1,5"},{"val)");
}

void RateListTest::noRateLineIsNoList()
{
    QFETCH(QByteArray, bytes);
    // Every row must parse to an empty list, never to a partial one.
    QCOMPARE(RateList::parse(bytes, RateList::Selling), QList<Rate>());
}

void RateListTest::formatKeepsSixSignificantDigits()
{
    QCOMPARE(RateList::formatRate(1.0), u"1"_s);
    // Six significant digits, leading zeros not counted: 1 / 7.5345 = 0.1327228… gives 0,132723,
    // and 1 / 400.87 = 0.00249457… gives 0,00249457. Trailing zeros go, so 1 / 0.5 gives 2.
    QCOMPARE(RateList::formatRate(1 / 7.5345), u"0,132723"_s);
    QCOMPARE(RateList::formatRate(1 / 400.87), u"0,00249457"_s);
    QCOMPARE(RateList::formatRate(1 / 0.5), u"2"_s);
    QCOMPARE(RateList::formatRate(123.456789), u"123,457"_s);
}

QTEST_GUILESS_MAIN(RateListTest)
#include "tst_ratelists.moc"
