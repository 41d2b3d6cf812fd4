// The home currency follows the book's year: kuna books up to 2022, euro books from 2023, in
// every place that names it, in the records the window writes and in the defaults.

#include "PrintFixture.h"
#include "distances/DistancesWindowModel.h"
#include "expenses/HomeCurrency.h"
#include "loko/LokoWindowModel.h"
#include "storage/GridTable.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using test::findText;

namespace {

// Every text of a printout's pages that starts with prefix, its broken lines joined again.
QStringList textsStartingWith(const QList<LaidOutPage>& pages, const QString& prefix)
{
    QStringList found;
    for (const LaidOutPage& page : pages)
        for (const LaidOutItem& item : page.items) {
            // Joining with spaces lets a caption that the layout broke over lines be compared as
            // one string. The copy leaves item.text itself untouched.
            const QString text = QString(item.text).replace(u'\n', u' ');
            if (item.kind == ReportItemKind::Text && text.startsWith(prefix))
                found << text;
        }
    return found;
}

QString lastCell(const GridTable& t, int column)
{
    // Reads the last row, which is the record a test just wrote.
    return t.cell(column, t.rowCount() - 1);
}

} // namespace

// Each test builds its own PrintProgram, and so its own temporary data for the year under test, so
// no state carries between rows or tests.
class HomeCurrencyTest : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void transferredPerDiem_data();
    void transferredPerDiem();
    void advanceInWords_data();
    void advanceInWords();
    void defaultPerDiem_data();
    void defaultPerDiem();
    void newOrderPerDiem();
    void kunaRecordInEuroBook();
    void euroRecordWithoutRateInKunaBookRefused();
    void bookKeepsItsCurrencyUntilReopened();
};

void HomeCurrencyTest::captions_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("code");
    // 2022 and 2023 bracket the switch. Kuna uses the sign "kn" on screen but the code "HRK" in
    // printed captions, while euro uses "EUR" for both.
    QTest::newRow("2013") << 2013 << u"kn"_s << u"HRK"_s;
    QTest::newRow("2022") << 2022 << u"kn"_s << u"HRK"_s;
    QTest::newRow("2023") << 2023 << u"EUR"_s << u"EUR"_s;
    QTest::newRow("2024") << 2024 << u"EUR"_s << u"EUR"_s;
}

// Each place as the user meets it: the pages' sheets and fields, the printed travel order, the
// local-drive window and the route page.
void HomeCurrencyTest::captions()
{
    QFETCH(int, year);
    QFETCH(QString, sign);
    QFETCH(QString, code);
    test::PrintProgram p(true, test::kSubjectName, year);
    MainWindowModel& w = p.w();

    const QString amount = u"Iznos (%1)"_s.arg(sign);
    // Row 0 holds the headers. Columns 4, 8, 9 and 5 are the home-currency amounts, one past their
    // index in a sampleBook record because column 0 holds the running number; for example, order
    // 3's advance "1.000,00" lands in column 4.
    QCOMPARE(w.table(u"sg_tr_akontacija").cell(4, 0), amount);
    QCOMPARE(w.table(u"sg_tr_dnevnice").cell(8, 0), amount);
    QCOMPARE(w.table(u"sg_tr_prijevoz").cell(9, 0), amount);
    QCOMPARE(w.table(u"sg_tr_ostali").cell(5, 0), amount);
    QCOMPARE(w.control(u"ed_tr_ostali_5").caption(), amount);
    QCOMPARE(w.control(u"ed_tr_ostali_1").caption(), u"Naziv troška:"_s); // not a currency caption

    // Order 3 has records in all four sheets, so all four settlement tables print, each with one
    // amount head.
    const QList<LaidOutPage> order = p.printOrder(3);
    QCOMPARE(textsStartingWith(order, u"Odobrena akontacija"_s),
             QStringList{u"Odobrena akontacija troškova ovoga putovanja (%1):"_s.arg(code)});
    QCOMPARE(textsStartingWith(order, u"Slovima"_s), QStringList{u"Slovima (%1):"_s.arg(code)});
    // One column head in each of the four settlement tables.
    QCOMPARE(textsStartingWith(order, u"Iznos ("_s), QStringList(4, amount));

    LokoWindowModel& loko = p.app->loko();
    // The window is opened before its captions are read.
    loko.open();
    QCOMPARE(loko.control(u"ce_kn_km").caption(), sign + u"/km"_s);
    QCOMPARE(loko.control(u"ce_ukupno_km_iznos").caption(), amount);
    const GridTable& drives = loko.table(u"sg_izvjestaj");
    QCOMPARE(drives.cell(8, 0), sign + u"/km"_s);
    QCOMPARE(drives.cell(9, 0), amount);
    QCOMPARE(drives.cell(11, 0), u"Ukupno (%1)"_s.arg(sign));

    DistancesWindowModel& distances = p.app->udaljenosti();
    // The Hak page is shown before its controls are read.
    distances.showPage(DistancesWindowModel::Hak);
    QCOMPARE(distances.control(u"ce_benzin").caption(), u"Gorivo (%1)"_s.arg(sign));
    QCOMPARE(distances.control(u"ce_cestarina").caption(), u"Cestarina (%1)"_s.arg(sign));
    QCOMPARE(distances.control(u"ce_gorivo_kn_l").caption(), u"Gorivo (%1/litri)"_s.arg(sign));
}

void HomeCurrencyTest::transferredPerDiem_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("code");
    QTest::newRow("2013") << 2013 << u"HRK"_s;
    QTest::newRow("2024") << 2024 << u"EUR"_s;
}

void HomeCurrencyTest::transferredPerDiem()
{
    QFETCH(int, year);
    QFETCH(QString, code);
    test::PrintProgram p(true, test::kSubjectName, year);
    MainWindowModel& w = p.w();
    // With 30 per day and 2 days, the written record should hold 30 × 2 = 60,00 in column 8, the
    // home code in column 6 and rate 1,000000 in column 7.
    w.click(u"bt_nalog_dodaj_prazan"); // "&Dodaj": a new, empty order
    w.setValue(u"nl_11", 30);
    w.setValue(u"ce_br_dnevnica", 2);
    w.click(u"fcShapeBtn2");
    // Checking that there are no messages first makes a refused write fail with the message text
    // instead of a cell mismatch.
    QVERIFY2(p.tmp.dialogs.messages.isEmpty(), qPrintable(p.tmp.dialogs.messages.join(u'\n')));
    const GridTable& sheet = w.table(u"sg_tr_dnevnice");
    QCOMPARE(lastCell(sheet, 6), code);
    QCOMPARE(lastCell(sheet, 7), u"1,000000"_s);
    QCOMPARE(lastCell(sheet, 8), u"60,00"_s);
}

void HomeCurrencyTest::advanceInWords_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("words");
    QTest::newRow("2013, no currency") << 2013 << QString() << u"tisućupetstokunainulalipa"_s;
    QTest::newRow("2024, no currency") << 2024 << QString() << u"tisućupetstoeurainulacenti"_s;
    QTest::newRow("2024, kuna advance") << 2024 << u"HRK"_s << u"tisućupetstokunainulalipa"_s;
    QTest::newRow("2013, euro advance") << 2013 << u"EUR"_s << u"tisućupetstoeurainulacenti"_s;
    // An empty currency falls back to the book's own. An explicit HRK or EUR spells the words in
    // that currency whatever the year, and a foreign code leaves the words empty.
    QTest::newRow("2024, foreign advance") << 2024 << u"USD"_s << QString();
}

void HomeCurrencyTest::advanceInWords()
{
    QFETCH(int, year);
    QFETCH(QString, currency);
    QFETCH(QString, words);
    test::PrintProgram p(true, test::kSubjectName, year);
    MainWindowModel& w = p.w();
    w.click(u"bt_nalog_dodaj_prazan");
    w.setText(u"ed_tr_akontacija_2", currency);
    // The currency is set before the amount, and the words are read after nl_12 changes.
    w.setValue(u"nl_12", 1500);
    QCOMPARE(w.text(u"nl_13"), words);
}

void HomeCurrencyTest::defaultPerDiem_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("override");
    QTest::addColumn<double>("amount");
    // An override of 0.0 means no amount of one's own. In a kuna book an override is ignored,
    // because it is taken as a euro amount.
    QTest::newRow("2013") << 2013 << 0.0 << 170.0;
    QTest::newRow("2022") << 2022 << 0.0 << 170.0;
    QTest::newRow("2023") << 2023 << 0.0 << 26.54;
    QTest::newRow("2024") << 2024 << 0.0 << 30.0;
    QTest::newRow("2031") << 2031 << 0.0 << 30.0;
    QTest::newRow("2024, own amount") << 2024 << 35.5 << 35.5;
    QTest::newRow("2013, own amount is in euro") << 2013 << 35.5 << 170.0;
}

void HomeCurrencyTest::defaultPerDiem()
{
    QFETCH(int, year);
    QFETCH(double, override);
    QFETCH(double, amount);
    QCOMPARE(selvana::defaultPerDiem(year, override), amount);
    // The dated table behind it, at its edges.
    QCOMPARE(legalPerDiemOn(QDate(2019, 9, 1)).amount, 200.0);
    QVERIFY(!legalPerDiemOn(QDate(2022, 12, 31)).currency.isEuro());
    QCOMPARE(legalPerDiemOn(QDate(2024, 1, 1)).amount, 26.54);
    QCOMPARE(legalPerDiemOn(QDate(2024, 1, 2)).amount, 30.0);
}

// A new order of a euro book starts with the euro per diem, or the one set on the settings
// page, which is kept in the settings file; kuna books keep what they did.
void HomeCurrencyTest::newOrderPerDiem()
{
    test::PrintProgram euro(true, test::kSubjectName, 2024);
    MainWindowModel& w = euro.w();
    w.click(u"bt_nalog_dodaj_prazan");
    QCOMPARE(w.value(u"nl_11"), 30.0);
    // Saving 40 makes it the new default; saving 0 below brings back the legal 30.
    w.setValue(u"ed_ps_dnevnica", 40);
    w.click(u"bt_ps_spremi");
    w.click(u"bt_nalog_dodaj_prazan");
    QCOMPARE(w.value(u"nl_11"), 40.0);
    w.setValue(u"ed_ps_dnevnica", 0);
    w.click(u"bt_ps_spremi");
    w.click(u"bt_nalog_dodaj_prazan");
    QCOMPARE(w.value(u"nl_11"), 30.0);

    // The default PrintProgram is a 2013 book, where a new order starts with no per diem.
    test::PrintProgram kuna;
    kuna.w().click(u"bt_nalog_dodaj_prazan");
    QCOMPARE(kuna.w().value(u"nl_11"), 0.0);
}

// A trip that began in 2022: its kuna costs go into the 2023 book at the fixed rate.
void HomeCurrencyTest::kunaRecordInEuroBook()
{
    test::PrintProgram p(true, test::kSubjectName, 2023);
    MainWindowModel& w = p.w();
    w.click(u"bt_nalog_dodaj_prazan");
    w.setText(u"ed_tr_ostali_1", u"Hotel"_s);
    // With rate 1, the record is converted at the fixed 7,53450: 753,45 / 7,53450 = 100,00. The
    // stored rate is 1 / 7,53450 ≈ 0,132723, the note goes into column 6, and nl_22 shows the 100.
    w.setValue(u"ed_tr_ostali_2", 753.45);
    w.setText(u"ed_tr_ostali_3", u"HRK"_s);
    w.setValue(u"ed_tr_ostali_4", 1);
    w.click(u"fcShapeBtn18");
    QVERIFY2(p.tmp.dialogs.messages.isEmpty(), qPrintable(p.tmp.dialogs.messages.join(u'\n')));
    const GridTable& sheet = w.table(u"sg_tr_ostali");
    QCOMPARE(lastCell(sheet, 4), u"0,132723"_s);
    QCOMPARE(lastCell(sheet, 5), u"100,00"_s);
    QCOMPARE(lastCell(sheet, 6), u"preračunato fiksnim tečajem 7,53450 kn za 1 EUR"_s);
    QCOMPARE(w.value(u"nl_22"), 100.0);

    // A rate the user entered is the user's.
    w.setValue(u"ed_tr_ostali_2", 100);
    // A rate other than 1 is kept, giving 100 × 0,13 = 13,00. With the note field emptied, no
    // conversion note is written.
    w.setValue(u"ed_tr_ostali_4", 0.13);
    w.setText(u"ed_tr_ostali_6", QString());
    w.click(u"fcShapeBtn18");
    QCOMPARE(lastCell(sheet, 5), u"13,00"_s);
    QCOMPARE(lastCell(sheet, 6), QString());
}

void HomeCurrencyTest::euroRecordWithoutRateInKunaBookRefused()
{
    test::PrintProgram p(true, test::kSubjectName, 2022);
    MainWindowModel& w = p.w();
    // Order 3 of the 2022 book is selected, so its Ostali sheet already holds three records.
    w.setValue(u"nl_0", 3);
    const GridTable before = w.table(u"sg_tr_ostali");
    w.setText(u"ed_tr_ostali_1", u"Parking"_s);
    w.setValue(u"ed_tr_ostali_2", 20);
    w.setText(u"ed_tr_ostali_3", u"EUR"_s);
    w.setValue(u"ed_tr_ostali_4", 1);
    w.click(u"fcShapeBtn18");
    QCOMPARE(p.tmp.dialogs.messages,
             QStringList{u"Zapis u valuti EUR nema tečaja. Knjiga naloga vodi se u valuti HRK: upišite tečaj "
                         u"(HRK za 1 EUR) i ponovite unos."_s});
    // Equal row count and an unchanged last name ("Trajekt") show that the refused record was
    // neither appended nor written over the last one.
    QCOMPARE(w.table(u"sg_tr_ostali").rowCount(), before.rowCount());
    QCOMPARE(lastCell(w.table(u"sg_tr_ostali"), 1), lastCell(before, 1));
}

void HomeCurrencyTest::bookKeepsItsCurrencyUntilReopened()
{
    test::PrintProgram p(true, test::kSubjectName, 2024);
    MainWindowModel& w = p.w();
    // Only changing nl_1 does not reopen the book, so the printout and captions stay in euro until
    // bt_otv_knj_nlg loads the 2013 book.
    w.setValue(u"nl_1", 2013);
    QVERIFY(findText(p.printOrder(3), u"Slovima (EUR):"_s));
    QCOMPARE(w.table(u"sg_tr_ostali").cell(5, 0), u"Iznos (EUR)"_s);
    w.click(u"bt_otv_knj_nlg");
    QCOMPARE(w.table(u"sg_tr_ostali").cell(5, 0), u"Iznos (kn)"_s);
}

QTEST_MAIN(HomeCurrencyTest)
#include "tst_homecurrency.moc"
