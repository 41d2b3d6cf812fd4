// The per-diem worksheet: the hour rules, the distribution over the countries, entering
// and removing lines, the saved documents, the transfer into the order and the printout.
#include "DistancesBook.h"
#include "ErrorText.h"
#include "TestFiles.h"
#include "distances/PerDiemRules.h"
#include "distances/PerDiemWorksheet.h"
#include "reports/LaidOutPage.h"
#include "storage/TableFile.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace selvana {

// Qt Test runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class PerDiemsTest : public QObject {
    Q_OBJECT
private slots:
    void hoursToPerDiems_data();
    void hoursToPerDiems();
    void distribution_data();
    void distribution();
    void noNumberEndsTheCalculation();
    void enteringLines();
    void removingAndEmptying();
    void countryChoiceFillsRate();
    void countriesFromTheUserTablesFirst();
    void documentsSaveOpenDelete();
    void documentNamesRefused_data();
    void documentNamesRefused();
    void corruptDocument();
    void transferIntoOrder_data();
    void transferIntoOrder();
    void transferRefusedAndCancelled();
    void printout();
};

// Each row pins both rules at one point, with the hours on either side of each step: 7.75 gives 0
// and 8 gives 0.5, 11.75 gives 0.5 and 12 gives 1, 31 gives 1 and 32 gives 1.5. Moving a threshold
// by a quarter hour fails a row.
void PerDiemsTest::hoursToPerDiems_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("perDiems");
    QTest::addColumn<int>("remainder");
    // The remainder column is an int, and the rows show that it takes only whole hours: 11.75
    // gives 3 just as 11 does, and 23.75 gives 7 just as 15 does.
    const struct {
        double hours, perDiems;
        int remainder;
    } cases[] = {
        {0, 0, 0},  {7, 0, 0},    {7.75, 0, 0}, {8, 0.5, 0},   {11, 0.5, 3}, {11.75, 0.5, 3},
        {12, 1, 4}, {15, 1, 7},   {16, 1, 0},   {23.75, 1, 7}, {24, 1, 0},   {25, 1, 1},
        {31, 1, 7}, {32, 1.5, 8}, {36, 2, 12},  {47.5, 2, 23}, {48, 2, 0},   {56, 2.5, 8},
    };
    // Rows are named by their hours through %g, such as "7.75 h", so a failure names the input
    // that broke.
    for (const auto& c : cases)
        QTest::addRow("%g h", c.hours) << c.hours << c.perDiems << c.remainder;
}

void PerDiemsTest::hoursToPerDiems()
{
    QFETCH(double, hours);
    QFETCH(double, perDiems);
    QFETCH(int, remainder);
    // Both rules are static and take hours alone, so these checks need no window or worksheet.
    QCOMPARE(PerDiemRules::BrojDnevnica(hours), perDiems);
    QCOMPARE(PerDiemRules::Ostatak(hours), remainder);
}

// Lines "country:hours" (a trailing "p" marks a private stay); the per diems of rows 1..n.
void PerDiemsTest::distribution_data()
{
    // The expected per diems are the texts of column 7 for rows 1 to n, where an empty string
    // means the cell stays empty. The total is the two-decimal text of ce_br_dnevnica.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("perDiems");
    QTest::addColumn<QString>("total");
    // The helper keeps each case on one line: its name, the worksheet lines, each line's expected
    // per-diem text and the total.
    const auto row = [](const char* name, QStringList lines, QStringList perDiems, QString total) {
        QTest::newRow(name) << lines << perDiems << total;
    };
    // Worked examples, one per rule.
    row("rule 1", {u"9"_s, u"Austrija:3"_s}, {u"1"_s, u""_s}, u"1,00"_s);
    // With 4 h at home and 6 h in Austria, the half per diem of the 10 h trip goes to the Austrian
    // line, and the Croatian line stays empty.
    row("rule 2", {u"4"_s, u"Austrija:6"_s}, {u""_s, u"0,5"_s}, u"0,50"_s);
    // T = 13, H1 = 7 and M = 6 both under 8, M < H1: the whole trip at home, B(13) = 1.
    row("rule 3", {u"7"_s, u"Austrija:6"_s}, {u"1"_s, u""_s}, u"1,00"_s);
    row("rule 5, 20 h", {u"5"_s, u"Austrija:20"_s}, {u""_s, u"1"_s}, u"1,00"_s);
    row("rule 5, exactly 8 h", {u"5"_s, u"Austrija:8"_s}, {u""_s, u"1"_s}, u"1,00"_s);
    row("rule 6, Ostatak 4", {u"10"_s, u"Austrija:20"_s}, {u"1"_s, u"0"_s}, u"1,00"_s);
    row("rule 6, Ostatak 6", {u"10"_s, u"Austrija:30"_s}, {u"1"_s, u"1"_s}, u"2,00"_s);
    row("rule 4", {u"6"_s, u"Austrija:30"_s, u"Austrija:10p"_s}, {u""_s, u"2"_s, u""_s}, u"2,00"_s);
    row("rule 7, short lines", {u"6"_s, u"Slovenija:5"_s, u"Austrija:40"_s}, {u""_s, u""_s, u"2"_s},
        u"2,00"_s);
    // Slovenija and Austrija both have 4 h, and the per diem goes to the earlier row.
    row("rule 7, first of equals", {u"5"_s, u"Slovenija:4"_s, u"Austrija:4"_s}, {u""_s, u"1"_s, u""_s},
        u"1,00"_s);
    // Each line gets its own share here: 0.5 + 0.5 + 1 makes the total of 2.
    row("rule 7, own per diems", {u"11"_s, u"Slovenija:10"_s, u"Italija:30"_s}, {u"0,5"_s, u"0,5"_s, u"1"_s},
        u"2,00"_s);
    // Edge cases.
    row("only Hrvatska", {u"30"_s}, {u""_s}, u"0,00"_s);
    // 3.75 + 4 = 7.75 h in all, which is under the 8 h step of the hour rules, so no line gets
    // anything.
    row("7 h 45 min in all", {u"3,75"_s, u"Austrija:4"_s}, {u""_s, u""_s}, u"0,00"_s);
    // 3 + 8.75 = 11.75 h, for which the hour rules give 0.5, the same as for 11 h.
    row("11 h 45 min count as 11", {u"3"_s, u"Austrija:8,75"_s}, {u""_s, u"0,5"_s}, u"0,50"_s);
    // Zero hours in Croatia yields nothing at all, even with 30 h abroad.
    row("no Croatian hours", {u"0"_s, u"Austrija:30"_s}, {u""_s, u""_s}, u"0,00"_s);
    // 4 + 4 + 3 = 11 h in all, below the 12 h this rule needs, so every cell stays empty.
    row("rule 7 needs 12 h", {u"4"_s, u"Slovenija:4"_s, u"Austrija:3"_s}, {u""_s, u""_s, u""_s}, u"0,00"_s);
    // A private line under rule 7 is written as "0" rather than left empty, and its share shows up
    // on the other lines.
    row("rule 7, private line gets 0", {u"9"_s, u"Slovenija:10p"_s, u"Austrija:30"_s},
        {u"0,5"_s, u"0"_s, u"1,5"_s}, u"2,00"_s);
    // Three 12 h lines abroad: the middle one ends at 0, not below it, and the total is still 3.
    row("rule 7, remainder never negative", {u"12"_s, u"Slovenija:12"_s, u"Austrija:12"_s, u"Italija:12"_s},
        {u"1"_s, u"0"_s, u"1"_s, u"1"_s}, u"3,00"_s);
    // Two lines the rules leave open: a tie stays at home, private time does not count.
    row("two lines, tie", {u"4"_s, u"Austrija:4"_s}, {u"0,5"_s, u""_s}, u"0,50"_s);
    // A private stay abroad gives the home line "0", and the empty foreign line shows that private
    // hours are not counted.
    row("two lines, private stay abroad", {u"4"_s, u"Austrija:20p"_s}, {u"0"_s, u""_s}, u"0,00"_s);
    // "4+6p" parses in distribution() as 4 h out plus a private stay of 6 h in Croatia, and the
    // per diem then goes abroad.
    row("two lines, private stay at home", {u"4+6p"_s, u"Austrija:20"_s}, {u""_s, u"1"_s}, u"1,00"_s);
}

// Each case string becomes a worksheet line through DistancesBook::line. The test then presses the
// calculate button and compares column 7 and the total.
void PerDiemsTest::distribution()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, perDiems);
    QFETCH(QString, total);
    test::DistancesBook b;
    int row = 1;
    for (const QString& line : lines) {
        // The hours are the text after the last colon. A line with no colon, such as "9", keeps
        // the whole text and is taken as Croatia's.
        QString hours = line.section(u':', -1);
        const QString country = line.contains(u':') ? line.section(u':', 0, 0) : u"Hrvatska"_s;
        // A trailing "p" marks the line private and is removed before parsing. For "4+6p" this
        // leaves "4+6".
        const bool isPrivate = hours.endsWith(u'p');
        hours.remove(u'p');
        // Croatia's hours on the way out; "a+bp": a on the way out and a private stay of b.
        const double out = row == 1 ? TextForms::parseNumber(hours.section(u'+', 0, 0)) : 0;
        const double stay =
            row == 1 ? TextForms::parseNumber(hours.section(u'+', 1)) : TextForms::parseNumber(hours);
        // The row counter goes up after each line, so rows are numbered 1..n in case order. A "+"
        // also marks the line private, which is how "4+6p" reaches the private flag.
        b.line(row++, country, out, 0, stay, isPrivate || hours.contains(u'+'));
    }
    b.u().click(u"bt_dnevnice");
    // A message shown during the calculation would count as an error, so every case must calculate
    // cleanly.
    QCOMPARE(b.u().errorCount(), 0);
    QCOMPARE(b.column(7, lines.size()), perDiems);
    QCOMPARE(b.u().text(u"ce_br_dnevnica"), total);
}

// The test empties a number the calculation needs, so parsing fails, and the calculation must then
// stop without writing any per diems.
void PerDiemsTest::noNumberEndsTheCalculation()
{
    test::DistancesBook b;
    b.line(1, u"Hrvatska"_s, 10, 0, 0);
    b.line(2, u"Austrija"_s, 0, 0, 20);
    // Column 5 holds a line's total hours, as the "6" in the rowTexts check of enteringLines
    // shows. Emptying it for row 2 makes the parse fail.
    b.u().table(u"sg_dnevnice").setCell(5, 2, QString());
    // A "1" is planted in row 1's per-diem cell. It must still be there afterwards, which shows
    // the failed parse stopped the run before any per-diem cell was written.
    b.u().table(u"sg_dnevnice").setCell(7, 1, u"1"_s);
    b.u().click(u"bt_dnevnice");
    QCOMPARE(b.tmp.dialogs.messages.last(), u"'' is not a valid floating point value"_s);
    QCOMPARE(b.column(7, 2), (QStringList{u"1"_s, u""_s})); // nothing written
}

// The worksheet starts with Croatia in row 1 and business travel chosen, and the test checks this
// before entering anything.
void PerDiemsTest::enteringLines()
{
    test::DistancesBook b;
    auto& u = b.u();
    QCOMPARE(u.table(u"sg_dnevnice").cell(1, 1), u"Hrvatska"_s);
    QCOMPARE(u.text(u"rb_poslovno"), u"Poslovno"_s);
    QCOMPARE(u.get<RadioGroup>(u"rg_privatno").index(), 1);

    // Row 1 is Croatia whatever is typed; hours are h + min / 60 with two decimals.
    u.selectCell(u"sg_dnevnice", 1, 1);
    u.setText(u"ed_zemlja", u"Austrija"_s);
    u.setValue(u"h_odlazak", 3);
    u.setValue(u"m_odlazak", 15);
    u.setValue(u"h_dolazak", 2);
    u.setValue(u"m_dolazak", 45);
    u.setText(u"ed_valuta", u"HRK"_s);
    u.setValue(u"ce_tecaj", 1);
    // The entry button writes one line. Column 2 gets 3 h 15 min as 3,25 and column 3 gets 2 h 45
    // min as 2,75, for a total of 6. Column 1 stays "Hrvatska" even though "Austrija" was typed.
    u.click(u"fcShapeBtn12");
    QCOMPARE(u.table(u"sg_dnevnice").rowTexts(1),
             (QStringList{u"1"_s, u"Hrvatska"_s, u"3,25"_s, u"2,75"_s, u"0,00"_s, u"6"_s, u"Poslovno"_s,
                          u""_s, u"HRK"_s, u"0,00"_s, u"1,000000"_s}));
    b.line(2, u"Slovenija"_s, 4, 0, 0);
    b.line(3, u"Austrija"_s, 0, 5, 8.5, true);
    // The grand total is 6 + 4 + (5 + 8.5) = 23.5. ce_privatno holds the 8.5 h of private stay
    // from row 3.
    QCOMPARE(u.text(u"ce_sveukupno"), u"23,50"_s);
    QCOMPARE(u.value(u"ce_privatno"), 8.5);
    QCOMPARE(u.text(u"ed_ime"), u"Hrvatska_Slovenija_Austrija"_s);

    // A selected line comes back into the fields, minutes from the decimal hours.
    u.selectCell(u"sg_dnevnice", 3, 1);
    QCOMPARE(u.value(u"h_odlazak"), 3.0);
    QCOMPARE(u.value(u"m_odlazak"), 15.0);
    QCOMPARE(u.text(u"ed_valuta"), u"HRK"_s);
    u.selectCell(u"sg_dnevnice", 3, 3);
    QCOMPARE(u.text(u"ed_zemlja"), u"Austrija"_s);
    // Row 3's stay of 8,5 h comes back as 30 minutes. The private flag comes back as index 0 of
    // rg_privatno, while business travel is index 1.
    QCOMPARE(u.value(u"m_ostanak"), 30.0);
    QCOMPARE(u.get<RadioGroup>(u"rg_privatno").index(), 0);

    // Computed per diems are stale after the next entry.
    u.click(u"bt_dnevnice");
    // After the calculation some per diems exist. Entering any line then clears all 14 of them and
    // the total, so stale results are never shown.
    QVERIFY(!b.column(7, 3).join(QString()).isEmpty());
    b.line(2, u"Slovenija"_s, 5, 0, 0);
    QCOMPARE(b.column(7, 14), QStringList(14, QString()));
    QCOMPARE(u.value(u"ce_br_dnevnica"), 0.0);

    // The proposed name stops at the first line without a country.
    b.line(5, u"Italija"_s, 0, 0, 3);
    QCOMPARE(u.text(u"ed_ime"), u"Hrvatska_Slovenija_Austrija"_s);
    QCOMPARE(PerDiemRules::IzracunDnevnica(u.table(u"sg_dnevnice"), 0, 0), 0); // T = 0 writes nothing
}

// Removing shifts the lines below up and keeps the worksheet size. Row 1 is a special case that
// gets emptied rather than removed.
void PerDiemsTest::removingAndEmptying()
{
    test::DistancesBook b;
    auto& u = b.u();
    u.selectCell(u"sg_dnevnice", 1, 1);
    u.setValue(u"h_odlazak", 5);
    u.setText(u"ed_valuta", u"HRK"_s);
    u.click(u"fcShapeBtn12");
    b.line(2, u"Slovenija"_s, 4, 0, 0);
    b.line(3, u"Austrija"_s, 0, 0, 20);
    b.line(4, u"Italija"_s, 0, 0, 3);

    // A middle line goes, the lines below move up, the worksheet keeps 14 lines.
    u.selectCell(u"sg_dnevnice", 1, 2);
    u.click(u"fcShapeBtn13");
    QCOMPARE(b.column(1, 4), (QStringList{u"Hrvatska"_s, u"Austrija"_s, u"Italija"_s, u""_s}));
    // There are 15 rows, meaning the header row plus the 14 lines.
    QCOMPARE(u.table(u"sg_dnevnice").rowCount(), 15);
    QCOMPARE(u.text(u"ed_ime"), u"Hrvatska_Austrija_Italija"_s);
    // After Slovenija is removed, the total is 5 + 20 + 3 = 28.
    QCOMPARE(u.text(u"ce_sveukupno"), u"28,00"_s);

    // Row 1 keeps Croatia and its currency, amount and rate.
    u.selectCell(u"sg_dnevnice", 1, 1);
    // Removing row 1 clears its columns 1 to 7 back to plain Croatia, but the currency in column 8
    // stays.
    u.click(u"fcShapeBtn13");
    const QStringList first = u.table(u"sg_dnevnice").rowTexts(1);
    QCOMPARE(first.mid(1, 7), (QStringList{u"Hrvatska"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
    QCOMPARE(first.at(8), u"HRK"_s);

    // Emptying keeps Croatia and every rate.
    u.click(u"fcButtonGroup5fcShapeBtn3");
    QCOMPARE(b.column(1, 3), (QStringList{u"Hrvatska"_s, u""_s, u""_s}));
    // After emptying, the rates in column 10 are still there, while the currencies in column 8 are
    // cleared.
    QCOMPARE(b.column(10, 2), (QStringList{u"0,000000"_s, u"0,000000"_s}));
    QCOMPARE(b.column(8, 2), (QStringList{u""_s, u""_s}));
    QCOMPARE(u.text(u"ed_ime"), QString());
    QCOMPARE(u.value(u"ce_sveukupno"), 0.0);
}

void PerDiemsTest::countryChoiceFillsRate()
{
    test::DistancesBook b;
    auto& u = b.u();
    // The country list and the amounts, currencies and rates it fills come from the tables that
    // DistancesBook starts the application with.
    QCOMPARE(u.items(u"cb_zemlje_u"), (QStringList{u"Austrija"_s, u"Slovenija"_s}));
    u.choose(u"cb_zemlje_u", u"Slovenija"_s);
    QCOMPARE(u.text(u"ed_zemlja"), u"Slovenija"_s);
    QCOMPARE(u.text(u"ce_izn_dnv"), u"50,00"_s);
    QCOMPARE(u.text(u"ed_valuta"), u"EUR"_s);
    QCOMPARE(u.text(u"ce_tecaj"), u"7,534567"_s);
}

// Two applications start on one temporary folder: the first has no country table, and the second
// has one in the root and one in the data folder.
void PerDiemsTest::countriesFromTheUserTablesFirst()
{
    test::TempDataFolder tmp;
    const auto started = [&tmp] {
        auto app = std::make_unique<Application>(tmp.environment());
        app->start();
        return app;
    };
    {
        // Without the table the page says where it goes.
        const auto app = started();
        auto& u = app->udaljenosti();
        // With no table, a label tells the user the file name and the Tablice folder under the
        // data folder.
        QVERIFY(u.isVisible(u"lb_zemlje_info"));
        const QString info = u.text(u"lb_zemlje_info");
        QVERIFY(info.contains(u"zemljeXls.txt"_s));
        QVERIFY(info.contains(tmp.dataFolder() + u"Tablice/"_s));
    }
    const auto table = [](const QString& country) {
        // The table is three columns by one row: country, daily amount and currency, in the
        // encoded table file format.
        GridTable t(3, 1);
        t.setCell(0, 0, country);
        t.setCell(1, 0, u"70,00"_s);
        t.setCell(2, 0, u"EUR"_s);
        return encodeTableFile(t);
    };
    tmp.write(u"Tablice/zemljeXls.txt"_s, table(u"Austrija"_s));
    tmp.write(u"KVA_PUT/Tablice/zemljeXls.txt"_s, table(u"Švicarska"_s));
    const auto app = started();
    // Only Švicarska is listed. The table in the data folder's Tablice, the folder the info label
    // named, is the only one used, and the root's Austrija table is not merged in.
    QCOMPARE(app->main().items(u"cb_zemlje_xls"), QStringList{u"Švicarska"_s});
    QCOMPARE(app->udaljenosti().items(u"cb_zemlje_u"), QStringList{u"Švicarska"_s});
    QVERIFY(!app->udaljenosti().isVisible(u"lb_zemlje_info"));
    QVERIFY(tmp.dialogs.messages.isEmpty());
}

// The test saves a four-line worksheet, checks the file text, then reopens it over other contents
// and deletes a second document.
void PerDiemsTest::documentsSaveOpenDelete()
{
    test::DistancesBook b;
    auto& u = b.u();
    const QString folder = b.tmp.dataFolder();
    b.line(1, u"Hrvatska"_s, 10, 0, 0);
    b.select(2);
    u.choose(u"cb_zemlje_u", u"Austrija"_s);
    b.enter(u"Austrija"_s, 0, 0, 20.25);
    b.select(3);
    u.choose(u"cb_zemlje_u", u"Slovenija"_s);
    b.enter(u"Slovenija"_s, 0, 0, 2);
    b.line(4, u"Italija"_s, 0, 0, 1);
    u.click(u"bt_dnevnice");
    u.setText(u"ed_ime", u"Put u Beč"_s);
    u.click(u"fcShapeBtn14");
    QCOMPARE(u.items(u"cb_dnv"), QStringList{u"Put u Beč.dnv"_s});
    const QByteArray bytes = test::readFile(folder + u"Put u Beč.dnv"_s);
    // The file starts with the column and row counts, 11 and 15, followed by one "column,row,text"
    // line per cell. Row 2 below shows all ten of its data columns.
    QVERIFY(bytes.startsWith("11,15\r\ncw 0,"));
    QVERIFY(bytes.contains(
        "\r\n1,2,Austrija\r\n2,2,0,00\r\n3,2,0,00\r\n4,2,20,25\r\n5,2,20,25\r\n6,2,Poslovno\r\n"
        "7,2,1\r\n8,2,EUR\r\n9,2,60,00\r\n10,2,7,534567\r\n"));
    QVERIFY(bytes.contains("\r\n10,0,Te\xe8"
                           "aj\r\n")); // the title in Windows-1250
    // This is a snapshot of the worksheet as it was saved, to compare after reopening.
    const GridTable saved = u.table(u"sg_dnevnice");

    // A document of two lines over a worksheet of four: lines 3 and 4 keep currency and rate.
    u.click(u"fcButtonGroup5fcShapeBtn3");
    b.line(1, u"Hrvatska"_s, 10, 0, 0);
    b.line(2, u"Austrija"_s, 0, 0, 20.25);
    u.setText(u"ed_ime", u"Kratki"_s);
    u.click(u"fcShapeBtn14");
    u.click(u"fcButtonGroup5fcShapeBtn3");
    u.choose(u"cb_dnv", u"Put u Beč.dnv"_s);
    // Each row of the reopened document must match the snapshot, including the computed per diems
    // in column 7.
    for (int r = 0; r < saved.rowCount(); ++r)
        QCOMPARE(u.table(u"sg_dnevnice").rowTexts(r), saved.rowTexts(r));
    QCOMPARE(u.text(u"ce_br_dnevnica"), u"1,50"_s);
    QCOMPARE(u.text(u"ed_zemlja"), u"Hrvatska"_s);
    u.choose(u"cb_dnv", u"Kratki.dnv"_s);
    QCOMPARE(b.column(1, 4), (QStringList{u"Hrvatska"_s, u"Austrija"_s, u""_s, u""_s}));
    QCOMPARE(b.column(4, 4), (QStringList{u"0,00"_s, u"20,25"_s, u""_s, u""_s}));
    QCOMPARE(b.column(8, 4).at(2), u"EUR"_s);

    // Deleting asks first; Cancel keeps the file.
    b.tmp.dialogs.answer(false);
    // Clicking cb_dnv deletes the document named in its text, after asking for confirmation.
    u.get<ChoiceList>(u"cb_dnv").setText(u"Kratki.dnv"_s);
    u.click(u"cb_dnv");
    QVERIFY(QFile::exists(folder + u"Kratki.dnv"_s));
    u.click(u"cb_dnv");
    QVERIFY(!QFile::exists(folder + u"Kratki.dnv"_s));
    QCOMPARE(u.items(u"cb_dnv"), QStringList{u"Put u Beč.dnv"_s});
    QCOMPARE(
        b.tmp.dialogs.confirmations.last(),
        u"Brisanje spremljenih dnevnica|Ako želite obrisati odabrani spremljeni izračun dnevnica, pritisnite "
        u"\"OK\"."_s);
}

// Each row is a refused document name and the exact message it must give.
void PerDiemsTest::documentNamesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString characters =
        u"Ime dokumenta ne smije sadržavati znakove \\ / : * ? \" < > | ni \"..\", niti "
        u"počinjati ili završavati razmakom ili točkom."_s;
    QTest::newRow("empty") << QString() << u"Nije zadano ime dokumenta."_s;
    QTest::newRow("path") << u"../izvan"_s << characters;
    QTest::newRow("backslash") << u"a\\b"_s << characters;
    QTest::newRow("dots") << u"a..b"_s << characters;
    QTest::newRow("colon") << u"C:x"_s << characters;
    // The expected message names the Windows-1250 code page, because the file name must be stored
    // in it.
    QTest::newRow("not Windows-1250") << u"Put \u20ac\u4e2d"_s
                                      << u"Ime dokumenta sadrži znak koji se ne može spremiti (izvan kodne "
                                         u"stranice Windows-1250)."_s;
}

void PerDiemsTest::documentNamesRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    test::DistancesBook b;
    b.u().setText(u"ed_ime", name);
    b.u().click(u"fcShapeBtn14");
    QCOMPARE(b.tmp.dialogs.messages.last(), message);
    // The test counts .dnv files in both the root and the data folder, so a name like "../izvan"
    // cannot leave a file one level up either.
    QCOMPARE(QDir(b.tmp.root()).entryList({u"*.dnv"_s}, QDir::Files).size() +
                 QDir(b.tmp.dataFolder()).entryList({u"*.dnv"_s}, QDir::Files).size(),
             0);
    QVERIFY(b.u().items(u"cb_dnv").isEmpty());
}

void PerDiemsTest::corruptDocument()
{
    test::DistancesBook b;
    // kriv.dnv declares a 3 by 3 table instead of the worksheet's 11 by 15. rucno.dnv has the
    // right header but "deset" where column 5 expects a number.
    b.tmp.write(u"KVA_PUT/kriv.dnv"_s, "3,3\r\n1,1,Hrvatska\r\n");
    b.tmp.write(u"KVA_PUT/rucno.dnv"_s, "11,15\r\n1,1,Hrvatska\r\n5,1,deset\r\n");
    auto& u = b.u();
    b.line(1, u"Hrvatska"_s, 5, 0, 0);
    u.choose(u"cb_dnv", u"kriv.dnv"_s);
    QVERIFY(b.tmp.dialogs.messages.last().startsWith(u"File contains no data or corrupt file "_s));
    // A failed open leaves the emptied worksheet with all 15 rows, and the line entered before
    // opening is gone.
    QCOMPARE(u.table(u"sg_dnevnice").rowCount(), 15);
    QCOMPARE(u.table(u"sg_dnevnice").cell(2, 1), QString()); // emptied as before opening
    u.choose(u"cb_dnv", u"rucno.dnv"_s);
    QCOMPARE(b.tmp.dialogs.messages.last(), u"'deset' is not a valid floating point value"_s);
    // The window still works.
    b.line(1, u"Hrvatska"_s, 9, 0, 0);
    b.line(2, u"Austrija"_s, 0, 0, 3);
    u.click(u"bt_dnevnice");
    QCOMPARE(u.text(u"ce_br_dnevnica"), u"1,00"_s);
}

void PerDiemsTest::transferIntoOrder_data()
{
    QTest::addColumn<bool>("ownLine");
    QTest::newRow("after the order's own line") << true;
    QTest::newRow("into an empty sheet") << false; // the first line goes into row 1
}

// The transfer appends per-diem lines after any existing line of the order, without saving the
// order file.
void PerDiemsTest::transferIntoOrder()
{
    QFETCH(bool, ownLine);
    test::DistancesBook b;
    auto& w = b.w();
    auto& u = b.u();
    QStringList own;
    if (ownLine) {
        // One line of the order's own that the transfer must leave alone.
        const QByteArray before = test::readFile(b.file(u"obracun"_s));
        w.setText(u"ed_tr_dnevnice_1", u"Hrvatska"_s);
        w.setText(u"ed_tr_dnevnice_2", u"200,00"_s);
        w.setText(u"ed_tr_dnevnice_3", u"1"_s);
        w.setText(u"ed_tr_dnevnice_7", u"1"_s);
        // Entering a line in the main window writes the order file at once, as the changed file
        // shows. That is why the snapshot in saved is taken after this step.
        w.click(u"fcShapeBtn12");
        QVERIFY(test::readFile(b.file(u"obracun"_s)) != before);
        own = w.table(u"sg_tr_dnevnice").rowTexts(1);
    }
    const QByteArray saved = test::readFile(b.file(u"obracun"_s));
    QCOMPARE(w.table(u"sg_tr_dnevnice").cell(1, 1).isEmpty(), !ownLine);
    // With the 10 % reduction, Croatia gives 200 × 0,5 = 100 − 10 = 90,00 kn at rate 1. Slovenija
    // gives 50 × 1,5 = 75 − 7,50 = 67,50 EUR × 7,534567 = 508,58 kn.
    w.setText(u"ed_tr_dnevnice_4", u"10"_s); // the reduction the user set last applies

    b.select(1);
    u.setText(u"ed_valuta", u"HRK"_s);
    u.setValue(u"ce_izn_dnv", 200);
    u.setValue(u"ce_tecaj", 1);
    b.enter(u"Hrvatska"_s, 11, 0, 0);
    b.select(2);
    u.choose(u"cb_zemlje_u", u"Austrija"_s);
    b.enter(u"Austrija"_s, 0, 0, 4);
    b.select(3);
    u.choose(u"cb_zemlje_u", u"Slovenija"_s);
    b.enter(u"Slovenija"_s, 0, 0, 30);
    u.click(u"bt_dnevnice");
    // For 11 h at home, 4 h in Austria and 30 h in Slovenia, Austria's line gets nothing and is
    // left out of the order.
    QCOMPARE(b.column(7, 3), (QStringList{u"0,5"_s, u""_s, u"1,5"_s}));
    // Only row 3 is selected, yet both lines that have per diems are transferred.
    u.selectCell(u"sg_dnevnice", 7, 3);
    u.click(u"fcButtonGroup5fcShapeBtn2");
    QCOMPARE(b.tmp.dialogs.confirmations.last().section(u'|', 0, 0), u"Prebacivanje dnevnica"_s);
    QVERIFY(b.tmp.dialogs.confirmations.last().endsWith(
        u"Otvoren je nalog br. 1\r\nIme putnika je \r\nMjesto putovanja: "_s));

    const GridTable& sheet = w.table(u"sg_tr_dnevnice");
    const int first = ownLine ? 2 : 1;
    QCOMPARE(sheet.rowCount(), first + 2);
    if (ownLine)
        QCOMPARE(sheet.rowTexts(1), own);
    QCOMPARE(sheet.rowTexts(first),
             (QStringList{QString::number(first), u"Hrvatska"_s, u"200,00"_s, u"0,5"_s, u""_s, u"90,00"_s,
                          u"HRK"_s, u"1,000000"_s, u"90,00"_s, u""_s}));
    QCOMPARE(sheet.rowTexts(first + 1),
             (QStringList{QString::number(first + 1), u"Slovenija"_s, u"50,00"_s, u"1,5"_s, u""_s, u"67,50"_s,
                          u"EUR"_s, u"7,534567"_s, u"508,58"_s, u""_s}));
    // 90,00 + 508,58 = 598,58, and the order's own 200,00 line raises this to 798,58. rc_8 counts
    // the lines in the sheet.
    QCOMPARE(w.text(u"nl_20"), ownLine ? u"798,58"_s : u"598,58"_s);
    QCOMPARE(w.value(u"rc_8"), ownLine ? 3.0 : 2.0);
    QVERIFY(w.isChecked(u"cb_pn_dnevnice_polja"));
    QCOMPARE(w.text(u"pc_selvana"), u"ts_racun"_s);
    // Saved only when the user saves the order.
    QCOMPARE(test::readFile(b.file(u"obracun"_s)), saved);
}

void PerDiemsTest::transferRefusedAndCancelled()
{
    const QString refusal =
        u"Ova zemlja nema niti jednu dnevnicu. Ili nije izračunana, ili je \"0\", ili nalozi nisu otvoreni."_s;
    test::DistancesBook b;
    auto& u = b.u();
    b.line(1, u"Hrvatska"_s, 10, 0, 0);
    b.line(2, u"Austrija"_s, 0, 0, 20);
    // The refusal is checked on Austrija's line, whose calculated per diem is 0.
    u.click(u"bt_dnevnice"); // Hrvatska 1, Austrija 0
    u.selectCell(u"sg_dnevnice", 7, 2);
    u.click(u"fcButtonGroup5fcShapeBtn2");
    QCOMPARE(b.tmp.dialogs.messages.last(), refusal);

    // Cancel adds nothing but still shows the per-diem page with its totals.
    b.w().click(u"bg_jahaci_1");
    b.tmp.dialogs.answer(false);
    u.selectCell(u"sg_dnevnice", 7, 1);
    u.click(u"fcButtonGroup5fcShapeBtn2");
    QCOMPARE(b.w().table(u"sg_tr_dnevnice").cell(1, 1), QString());
    QCOMPARE(b.w().text(u"pc_selvana"), u"ts_racun"_s);

    // Without an open book nothing reaches the main window.
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    app.start();
    auto& closed = app.udaljenosti();
    // A per diem is typed by hand, so the refusal here can only come from there being no open
    // order.
    closed.table(u"sg_dnevnice").setCell(7, 1, u"1"_s);
    closed.click(u"fcButtonGroup5fcShapeBtn2");
    QCOMPARE(tmp.dialogs.messages, QStringList{refusal});
    QCOMPARE(app.main().table(u"sg_tr_dnevnice").cell(1, 1), QString());
}

void PerDiemsTest::printout()
{
    test::DistancesBook b;
    b.w().setText(u"ed_sb_adresa", u"Ilica 1"_s);
    auto& u = b.u();
    b.line(1, u"Hrvatska"_s, 11, 0, 0);
    b.line(2, u"Slovenija"_s, 0, 0, 10);
    b.line(3, u"Italija"_s, 0, 0, 30);
    b.line(5, u"Austrija"_s, 0, 0, 5); // after an empty line: not printed
    u.click(u"bt_dnevnice");

    // The first print attempt is cancelled and must produce no preview. The second is confirmed.
    b.tmp.dialogs.answer(false);
    u.click(u"fcButtonGroup5fcShapeBtn4");
    QVERIFY(b.tmp.dialogs.previews.isEmpty());
    u.click(u"fcButtonGroup5fcShapeBtn4");
    QCOMPARE(b.tmp.dialogs.confirmations.last(),
             u"Ispis dnevnica|Ako želite ispisati izračun dnevnica za nalog 1/2013., pritisnite \"OK\"."_s);
    QCOMPARE(b.tmp.dialogs.previews.size(), 1);
    const auto& pages = b.tmp.dialogs.previews.first().pages;
    QCOMPARE(pages.size(), 1);
    QStringList texts;
    int details = 0;
    // Only text items are collected, with line breaks flattened. The Detail-band count shows
    // Italija printed exactly once as a worksheet line.
    for (const LaidOutItem& item : pages.first().items) {
        if (item.kind != ReportItemKind::Text)
            continue;
        texts << QString(item.text).replace(u'\n', u' ');
        if (item.band == ReportBandKind::Detail && item.text == u"Italija"_s)
            ++details;
    }
    QCOMPARE(details, 1);
    for (const QString& expected :
         {u"Primjer d.o.o."_s, u"Ilica 1;  "_s, u"OIB: "_s,
          u"Vrijeme provedeno na službenom putu za putni nalog br. 1/2013."_s, u"Rbr."_s, u"Iznos dnevice"_s,
          u"Hrvatska"_s, u"Slovenija"_s, u"Italija"_s, u"Ukupno"_s, u"56,00"_s, u"2,50"_s, u"M.P."_s,
          u"(naredbodavac)"_s})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // Austrija sits after the empty row 4, so the printout stops before it.
    QVERIFY(!texts.contains(u"Austrija"_s));
}

} // namespace selvana

// QTEST_MAIN builds the application object and runs every test slot of PerDiemsTest in turn.
QTEST_MAIN(selvana::PerDiemsTest)
#include "tst_perdiems.moc"
