/*
 * Drives the program's models in the same process through test::PrintProgram and checks the
 * laid-out pages the print path produces, item by item: text, band, table group, font and
 * rectangle in millimetres on A4 paper. Small helpers pick the texts of chosen bands from a page
 * in top-to-bottom order, read a table column by the left edge of its cells, collect attachment
 * text carried on under a caption, and compare positions with small tolerances. Travel order tests
 * check fixed places (20 mm margins, stamp at 240 mm), row numbering and totals, the flow onto
 * further pages and the attachment. Report tests build the list through the window's buttons
 * before calling printList, and printCommand calls runPrintCommand directly against an Application
 * over a fresh data folder. Several tests also check that printing leaves the book files byte for
 * byte as they were.
 */
#include "PrintFixture.h"
#include "TimeLimit.h"
#include "app/PrintCommand.h"
#include "base/TextForms.h"
#include "reports/ReportPainter.h"
#include "reports/TextMeasurer.h"
#include "storage/GridTable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using test::findText;
using test::pageOf;

namespace {

// Page margins in mm: 20 for the travel order, 6 for the order list. kTolerance absorbs floating
// point error in the layout's millimetre arithmetic.
constexpr qreal kOrderMargin = 20;
constexpr qreal kListMargin = 6;
constexpr qreal kTolerance = 0.05;

// Texts of one band kind on a page, top to bottom.
QList<LaidOutItem> textsOf(const LaidOutPage& page, std::initializer_list<ReportBandKind> bands)
{
    // Keeps only Text items whose band is one of those asked for; lines and other kinds of item
    // are dropped.
    QList<LaidOutItem> result;
    for (const LaidOutItem& item : page.items) {
        if (item.kind == ReportItemKind::Text &&
            std::find(bands.begin(), bands.end(), item.band) != bands.end())
            result.append(item);
    }
    // A stable sort keeps items with the same top, such as the cells of one row, in the order the
    // layout produced them.
    std::stable_sort(result.begin(), result.end(),
                     [](const LaidOutItem& a, const LaidOutItem& b) { return a.rect.top() < b.rect.top(); });
    return result;
}

// Every band except the page header, page footer and title: the content a page carries between its
// header and footer.
const std::initializer_list<ReportBandKind> kBody = {ReportBandKind::Caption, ReportBandKind::ColumnHeads,
                                                     ReportBandKind::Detail, ReportBandKind::GroupSummary,
                                                     ReportBandKind::Summary};

// Detail texts of the column whose box starts at left (mm from the paper's edge), over all pages.
QStringList column(const QList<LaidOutPage>& pages, qreal left, int group = -1)
{
    // Callers pass the cell's left edge plus its padding, 0.6 mm in the order tables and 0.3 mm in
    // the list. For example, the numbers of the order tables sit at 20 + 0.6 = 20.6 mm. A group
    // below 0 accepts any table.
    QStringList result;
    for (const LaidOutPage& page : pages) {
        for (const LaidOutItem& item : textsOf(page, {ReportBandKind::Detail})) {
            if ((group < 0 || item.group == group) && qAbs(item.rect.left() - left) < kTolerance)
                result.append(item.text);
        }
    }
    return result;
}

bool onOneLine(const LaidOutItem* a, const LaidOutItem* b)
{
    // Centres within 1.5 mm count as one line. A null pointer gives false, so findText results can
    // be passed without checking them first.
    return a && b && qAbs(a->rect.center().y() - b->rect.center().y()) < 1.5;
}

// The text the attachment carries on under a caption, over all its pages.
QString continuation(const QList<LaidOutPage>& pages, const QString& caption)
{
    QStringList result;
    QString current;
    for (const LaidOutPage& page : pages) {
        // Pages of section 1 are the attachment pages; the order and the settlement pages are
        // skipped.
        if (page.section != 1)
            continue;
        for (const LaidOutItem& item : textsOf(page, {ReportBandKind::Detail})) {
            // An underlined Detail text starts a new caption. Texts after it are collected only
            // while that caption is the one asked for. A caption that is never printed gives an
            // empty string.
            if (item.font.underline)
                current = item.text;
            else if (current == caption)
                result.append(item.text);
        }
    }
    return result.join(u'\n');
}

// The text a block of the order page shows, without the note that it goes on.
QString shownOnOrderPage(const LaidOutItem& item)
{
    QStringList lines = item.lines();
    // The marker is the block's last line when the block runs on into the attachment. Removing it
    // lets the remaining lines be joined with the continuation.
    if (lines.constLast() == u"(nastavak u prilogu)")
        lines.removeLast();
    return lines.join(u'\n');
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PrintoutsTest : public QObject {
    Q_OBJECT
private slots:
    void travelOrderFields();
    void orderWithoutRecordsAfterOneWithReport();
    void onlyOtherCostsMoveUp();
    void everyTableNumbersItsRows_data();
    void everyTableNumbersItsRows();
    void settlementLine_data();
    void settlementLine();
    void longContentFlowsOntoPages();
    void stampStaysAtFoot_data();
    void stampStaysAtFoot();
    void placeWrapsInItsColumn();
    void longSubjectName_data();
    void longSubjectName();

    void reportKinds_data();
    void reportKinds();
    void reportTableAndPrintedList();
    void checksRefuse_data();
    void checksRefuse();
    void noMatchingOrder();
    void rebuildReplacesTheList();
    void amountThatIsNoNumber();

    void printCommand_data();
    void printCommand();
};

// --- the travel order ---

void PrintoutsTest::travelOrderFields()
{
    test::PrintProgram p;
    // Byte snapshots taken before printing, compared again at the end of the test.
    const QByteArray ordersBefore = fileBytes(p.tmp.dataFolder() + u"100_2013_nalozi.txt"_s);
    const QByteArray settlementsBefore = fileBytes(p.tmp.dataFolder() + u"100_2013_obracun.txt"_s);
    // The order and its settlement make exactly two pages. Opening the preview records its title
    // in the fixture's dialogs.
    const QList<LaidOutPage> pages = p.printOrder(1);
    QCOMPARE(p.w().status(1), u"Ispis gotov"_s);
    QCOMPARE(p.tmp.dialogs.previews.last().title, u"Putni nalog 1/2013"_s);
    QCOMPARE(pages.size(), 2);
    QVERIFY(p.tmp.dialogs.messages.isEmpty());

    // The order on page 1: the letterhead of a subject without fax, at the top left.
    const QStringList letterhead = {u"Primjer d.o.o."_s, u"Ilica 1; 10000 Zagreb"_s,
                                    u"tel.: 01 2345 678; fax: "_s, u"Internet: www.primjer.hr"_s,
                                    u"OIB: 12345678901"_s};
    // Each letterhead line must start at or below the bottom of the line before it; the tolerance
    // allows for rounding.
    qreal above = 0;
    for (const QString& line : letterhead) {
        const LaidOutItem* item = findText(pages, line, 1);
        QVERIFY2(item, qPrintable(line));
        QCOMPARE(item->rect.left(), kOrderMargin);
        QVERIFY(item->rect.top() >= above);
        above = item->rect.bottom() - kTolerance;
    }
    const LaidOutItem* number = findText(pages, u"1/2013"_s, 1);
    QVERIFY(number && (number->alignment & Qt::AlignRight));
    // The number is right-aligned against the right margin: 210 − 20 = 190 mm.
    QCOMPARE(number->rect.right(), 210 - kOrderMargin);
    QVERIFY(findText(pages, u"Broj naloga i godina"_s, 1));
    QVERIFY(findText(pages, u"Mjesto izrade: Zagreb, dana 11.03.2013."_s, 1));
    QVERIFY(findText(pages, u"NALOG ZA SLUŽBENO PUTOVANJE"_s, 1));
    QVERIFY(findText(pages, u"Sastanak s dobavljačem\nObilazak gradilišta"_s, 1));

    // Captions with their values beside them, in the order's text forms.
    const std::pair<QString, QString> lines[] = {
        {u"Ime i prezime:"_s, u"dipl. oec. Ana Horvat"_s},
        {u"Radno mjesto:"_s, u"ekonomist"_s},
        {u"Datum putovanja:"_s, u"12.03.2013"_s},
        {u"Mjesto putovanja:"_s, u"Split"_s},
        {u"Moguće trajanje putovanja (dana):"_s, u"2,0"_s},
        {u"Odobrena akontacija troškova ovoga putovanja (HRK):"_s, u"500,00"_s},
        {u"Slovima (HRK):"_s, u"petstotinakuna"_s},
        {u"Prijevozno sredstvo u odlasku:"_s, u"osobni auto"_s},
        {u"Prijevozno sredstvo u dolasku:"_s, u"vlak"_s},
        {u"Pismeno izvješće i obračun ovoga putovanja podnijeti u roku od "_s, u"8"_s},
    };
    const LaidOutItem* previous = nullptr;
    // Every caption has its value on the same line to its right, and the captions run down the
    // page in the listed order.
    for (const auto& [caption, value] : lines) {
        const LaidOutItem* c = findText(pages, caption, 1);
        const LaidOutItem* v = findText(pages, value, 1);
        QVERIFY2(c && v, qPrintable(caption));
        QVERIFY2(onOneLine(c, v) && v->rect.left() > c->rect.left(), qPrintable(caption));
        QVERIFY2(!previous || c->rect.top() >= previous->rect.top() - kTolerance, qPrintable(caption));
        previous = c;
    }
    QVERIFY(findText(pages, u"Troškovi ovoga putovanja idu na teret društva/ustanove Primjer d.o.o."_s, 1));
    const LaidOutItem* stamp = findText(pages, u"M.P."_s, 1);
    // The stamp stands 220 mm below the top margin, that is at 240 mm, within 1 mm.
    QVERIFY(stamp && qAbs(stamp->rect.top() - (kOrderMargin + 220)) < 1);
    QVERIFY(findText(pages, u"(naredbodavac)"_s, 1));

    // The settlement starts page 2, its header and footer from the order's fields.
    for (const QString& text :
         {u"OBRAČUN PUTNIH TROŠKOVA"_s, u"za putni nalog br. 1/2013"_s, u"13.03.2013"_s, u"08:00"_s,
          u"10:30"_s, u"26,5"_s, u"Mjesto obračuna: Zagreb, dana 24.01.2013. god."_s,
          u"(potpis odgovorne osobe)"_s, u"(blagajnik)"_s, u"(likvidator)"_s, u"(podnositelj računa)"_s,
          u"2"_s})
        QVERIFY2(findText(pages, text, 2), qPrintable(text));
    QVERIFY(onOneLine(findText(pages, u"Ukupan broj dnevnica na putu:"_s, 2), findText(pages, u"1"_s, 2)));
    QVERIFY(onOneLine(findText(pages, u"Mjesto putovanja:"_s, 2), findText(pages, u"Split"_s, 2)));
    QVERIFY(findText(pages, u"Obavljeno prema planu."_s, 2));
    QVERIFY(findText(pages, u"Račun za hotel"_s, 2));

    // Printing saves nothing and leaves the book as it was.
    QCOMPARE(fileBytes(p.tmp.dataFolder() + u"100_2013_nalozi.txt"_s), ordersBefore);
    QCOMPARE(fileBytes(p.tmp.dataFolder() + u"100_2013_obracun.txt"_s), settlementsBefore);
    // Printing also leaves the shown order's field nl_4 as it was.
    QCOMPARE(p.w().text(u"nl_4"), u"Ana Horvat"_s);
}

// No tables; the report block is empty, nothing of the order printed before it remains.
void PrintoutsTest::orderWithoutRecordsAfterOneWithReport()
{
    test::PrintProgram p;
    // Printing order 1 first fills the report block, so a leftover from it would show on order 2.
    QVERIFY(findText(p.printOrder(1), u"Obavljeno prema planu."_s));
    const QList<LaidOutPage> pages = p.printOrder(2);
    QCOMPARE(pages.size(), 2);

    // pages[1] is the settlement page. Its body must hold only the report and attachment captions
    // and the three summary lines, none of the table captions.
    const QList<LaidOutItem> body = textsOf(pages[1], kBody);
    QVERIFY(!body.isEmpty());
    QCOMPARE(body.first().text, u"Izvješće s putovanja:"_s);
    QVERIFY(body.first().font.bold && body.first().font.underline);
    QStringList texts;
    for (const LaidOutItem& item : body)
        texts.append(item.text);
    QCOMPARE(texts,
             (QStringList{u"Izvješće s putovanja:"_s, u"Popis priloga:"_s, u"Sveukupni troškovi"_s, u"0,00"_s,
                          u"Sveukupna akontacija"_s, u"0,00"_s, u"Ostaje za isplatu/povrat"_s, u"0,00"_s}));
    // Empty fields print as empty values.
    QVERIFY(findText(pages, u"Mjesto obračuna: , dana  god."_s, 2));
    // Page 1 prints the empty duration and advance as zeros, in the same forms as "2,0" and
    // "500,00" for order 1.
    QVERIFY(findText(pages, u"0,0"_s, 1));
    QVERIFY(findText(pages, u"0,00"_s, 1));
    QVERIFY(!findText(pages, u"Obavljeno prema planu."_s));
}

void PrintoutsTest::onlyOtherCostsMoveUp()
{
    test::PrintProgram p;
    const QList<LaidOutPage> all = p.printOrder(3);
    // Order 3 has all four sheets, so its first body caption marks where the first table starts.
    const LaidOutItem* first = findText(all, u"Obračun akontacije"_s, 2);
    QVERIFY(first);
    const qreal bodyTop = first->rect.top();

    const QList<LaidOutPage> pages = p.printOrder(1);
    const QList<LaidOutItem> body = textsOf(pages[1], kBody);
    QCOMPARE(body.first().text, u"Obračun ostalih troškova"_s);
    // Exact equality: order 1's only table takes the place of the advances table and leaves no
    // gap.
    QCOMPARE(body.first().rect.top(), bodyTop);
    for (const QString& other :
         {u"Obračun akontacije"_s, u"Obračun dnevnica"_s, u"Obračun troškova prijevoza"_s})
        QVERIFY(!findText(pages, other));
    // The second column starts after the 8.5 mm number column: 20 + 8.5 + 0.6 = 29.1 mm.
    QCOMPARE(column(pages, kOrderMargin + 8.5 + 0.6), (QStringList{u"Hotel"_s, u"Parking"_s}));
}

void PrintoutsTest::everyTableNumbersItsRows_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<qreal>("knRight"); // right edge of "Iznos (kn)", from the table's left
    QTest::addColumn<QStringList>("kn");
    QTest::addColumn<QString>("totalCaption");
    QTest::addColumn<QString>("total");

    QTest::newRow("advances") << u"Obračun akontacije"_s
                              << QStringList{u"R. br."_s, u"Iznos"_s,      u"Valuta"_s,
                                             u"Tečaj"_s,  u"Iznos (kn)"_s, u"Napomena"_s}
                              << 92.6 << QStringList{u"1.000,00"_s, u"750,00"_s, u"1.250,00"_s}
                              << u"Ukupno akontacije"_s << u"3.000,00"_s;
    QTest::newRow("per diems") << u"Obračun dnevnica"_s
                               << QStringList{u"R. br."_s,     u"Zemlja"_s,  u"Dnevnica"_s, u"Br. dnevn."_s,
                                              u"Umanj. (%)"_s, u"Iznos"_s,   u"Valuta"_s,   u"Tečaj"_s,
                                              u"Iznos (kn)"_s, u"Napomena"_s}
                               << 134.7 << QStringList{u"340,00"_s, u"170,00"_s, u"510,00"_s}
                               << u"Ukupno dnevnice"_s << u"1.020,00"_s;
    QTest::newRow("transport") << u"Obračun troškova prijevoza"_s
                               << QStringList{u"R. br."_s,      u"Ruta"_s,        u"Prijevozno sredstvo"_s,
                                              u"Brojač - od"_s, u"Brojač - do"_s, u"km"_s,
                                              u"Iznos"_s,       u"Valuta"_s,      u"Tečaj"_s,
                                              u"Iznos (kn)"_s,  u"Napomena"_s}
                               << 140.2 << QStringList{u"560,00"_s, u"72,00"_s, u"602,50"_s}
                               << u"Ukupni troškovi prijevoza"_s << u"1.234,50"_s;
    QTest::newRow("other costs") << u"Obračun ostalih troškova"_s
                                 << QStringList{u"R. br."_s, u"Vrsta troška"_s, u"Iznos"_s,   u"Valuta"_s,
                                                u"Tečaj"_s,  u"Iznos (kn)"_s,   u"Napomena"_s}
                                 << 115.6 << QStringList{u"200,00"_s, u"60,00"_s, u"40,00"_s}
                                 << u"Ukupni ostali troškovi"_s << u"300,00"_s;
}

void PrintoutsTest::everyTableNumbersItsRows()
{
    QFETCH(QString, title);
    QFETCH(QStringList, heads);
    QFETCH(qreal, knRight);
    QFETCH(QStringList, kn);
    QFETCH(QString, totalCaption);
    QFETCH(QString, total);
    test::PrintProgram p;
    const QList<LaidOutPage> pages = p.printOrder(3);
    QCOMPARE(pages.size(), 2);
    const LaidOutItem* caption = findText(pages, title, 2);
    QVERIFY(caption);
    // The group ties the caption, the heads, the cells and the total of one table together; the
    // page holds all four tables of order 3.
    const int group = caption->group;

    QStringList printedHeads;
    for (const LaidOutItem& item : textsOf(pages[1], {ReportBandKind::ColumnHeads})) {
        if (item.group == group)
            printedHeads.append(item.text.split(u'\n').join(u' '));
    }
    // The same count plus each expected head present means no extra and no missing heads.
    QCOMPARE(printedHeads.size(), heads.size());
    for (const QString& head : heads)
        QVERIFY2(printedHeads.contains(head), qPrintable(head));

    QCOMPARE(column(pages, kOrderMargin + 0.6, group), (QStringList{u"1."_s, u"2."_s, u"3."_s}));
    QStringList amounts;
    for (const LaidOutItem& item : textsOf(pages[1], {ReportBandKind::Detail})) {
        // Amounts are right-aligned in the "Iznos (kn)" column, with a 0.6 mm padding. For the
        // advances table this is 20 + 92.6 − 0.6 = 112.0 mm from the paper's edge.
        if (item.group == group && qAbs(item.rect.right() - (kOrderMargin + knRight - 0.6)) < kTolerance)
            amounts.append(item.text);
    }
    QCOMPARE(amounts, kn);

    const LaidOutItem* totalLine = findText(pages, totalCaption, 2);
    // The total caption must belong to the group summary of the same table.
    QVERIFY(totalLine && totalLine->band == ReportBandKind::GroupSummary && totalLine->group == group);
    bool found = false;
    for (const LaidOutItem& item : textsOf(pages[1], {ReportBandKind::GroupSummary})) {
        if (item.group == group && item.text == total) {
            // The total counts as found only if it sits on the caption's line and is right-aligned
            // with the amounts above it, within 0.1 mm.
            found =
                onOneLine(totalLine, &item) && qAbs(item.rect.right() - (kOrderMargin + knRight - 0.6)) < 0.1;
            QVERIFY(item.font.bold);
        }
    }
    QVERIFY(found);
}

void PrintoutsTest::settlementLine_data()
{
    QTest::addColumn<double>("costs");
    QTest::addColumn<double>("advance");
    QTest::addColumn<double>("payout");
    QTest::addColumn<double>("refund");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("amount");

    // Each row's payout and refund follow from costs minus advance. For example, 650,40 − 1000,00
    // leaves 349,60 to return, and equal sums leave 0,00 under the combined caption.
    QTest::newRow("to pay out") << 650.40 << 500.0 << 150.40 << 0.0 << u"Ostaje za isplatu"_s << u"150,40"_s;
    QTest::newRow("to return") << 650.40 << 1000.0 << 0.0 << 349.60 << u"Ostaje za povrat"_s << u"349,60"_s;
    QTest::newRow("even") << 650.40 << 650.40 << 0.0 << 0.0 << u"Ostaje za isplatu/povrat"_s << u"0,00"_s;
}

// From the fields as they stand: the shown order need not be saved first.
void PrintoutsTest::settlementLine()
{
    QFETCH(double, costs);
    QFETCH(double, advance);
    QFETCH(double, payout);
    QFETCH(double, refund);
    QFETCH(QString, caption);
    QFETCH(QString, amount);
    test::PrintProgram p;
    // The values are written into the fields of the shown order without saving, and that order is
    // then printed.
    p.w().setValue(u"nl_0", 2);
    p.w().setValue(u"nl_23", costs);
    p.w().setValue(u"nl_12", advance);
    p.w().setValue(u"rc_16", payout);
    p.w().setValue(u"rc_17", refund);
    const QList<LaidOutPage> pages = p.printOrder(2);

    const std::pair<QString, QString> lines[] = {
        {u"Sveukupni troškovi"_s, u"650,40"_s},
        {u"Sveukupna akontacija"_s, TextForms::formatAmount(advance)},
        {caption, amount},
    };
    for (const auto& [label, value] : lines) {
        const LaidOutItem* l = findText(pages, label, 2);
        QVERIFY2(l && l->band == ReportBandKind::Summary && l->font.bold, qPrintable(label));
        QCOMPARE(l->rect.left(), kOrderMargin);
        const QList<LaidOutItem> summary = textsOf(pages[1], {ReportBandKind::Summary});
        const auto v = std::find_if(summary.begin(), summary.end(), [&](const LaidOutItem& item) {
            return item.text == value && onOneLine(l, &item);
        });
        QVERIFY2(v != summary.end(), qPrintable(label));
        // Summary values are right-aligned at 20 + 68 = 88 mm, within 0.5 mm.
        QVERIFY(qAbs(v->rect.right() - (kOrderMargin + 68)) < 0.5);
    }
}

// A long sheet, long texts and amounts too wide for their columns: further pages with the
// header, footer and column heads repeated, nothing clipped or printed over anything else.
void PrintoutsTest::longContentFlowsOntoPages()
{
    test::PrintProgram p;
    MainWindowModel& w = p.w();
    w.setValue(u"nl_0", 2);
    QStringList tasks;
    // Sixty numbered tasks are more than the order page's block can hold even at its smallest
    // size.
    for (int i = 1; i <= 60; ++i)
        tasks << u"Zadatak %1: obići gradilište i sastaviti zapisnik o stanju radova"_s.arg(i);
    // The same tasks go into nl_9 as lines joined with CRLF and into nl_18 as one long paragraph.
    w.setText(u"nl_9", tasks.join(u"\r\n"_s));
    w.setText(u"nl_18", QString(tasks.join(u' ')));
    GridTable& sheet = w.table(u"sg_tr_ostali");
    // Row 0 is the heads row. Row 1 comes from ResetRows(2), and every later row is appended
    // before it is filled; setCell takes the column first.
    sheet.ResetRows(2);
    for (int r = 1; r <= 200; ++r) {
        if (r > 1)
            sheet.AppendRow();
        const QStringList cells = {
            QString::number(r), u"Trošak broj %1 s dužim opisom koji se lomi u dva retka"_s.arg(r),
            u"123.456,78"_s,    u"HRK"_s,
            u"1,000000"_s,      u"123.456,78"_s,
            u"napomena"_s};
        for (int c = 0; c < cells.size(); ++c)
            sheet.setCell(c, r, cells[c]);
    }
    const QList<LaidOutPage> pages = p.printOrder(2);

    // The order page, an attachment page with the rest of the tasks, the settlement over several more.
    const int settlementStart = pageOf(pages, u"OBRAČUN PUTNIH TROŠKOVA"_s);
    // Page 1 is the order and page 2 the attachment with the rest of the tasks, so the settlement
    // starts on page 3.
    QCOMPARE(settlementStart, 3);
    QVERIFY(pages.size() >= settlementStart + 3);
    QVERIFY(findText(pages, u"M.P."_s, 1));
    QVERIFY(findText(pages, u"PRILOG NALOGU ZA SLUŽBENO PUTOVANJE"_s, 2));
    // All 200 rows are printed, numbered in order, with no row lost or repeated at a page break.
    QCOMPARE(column(pages, kOrderMargin + 0.6).size(), 200);
    QStringList numbers;
    for (int r = 1; r <= 200; ++r)
        numbers << QString::number(r) + u'.';
    QCOMPARE(column(pages, kOrderMargin + 0.6), numbers);
    // findText without a page gives the first match over all pages, here the caption of the single
    // table on the settlement pages.
    const int tableGroup = findText(pages, u"Obračun ostalih troškova"_s)->group;

    for (const LaidOutPage& page : pages) {
        const bool settlement = page.number >= settlementStart;
        // The settlement's header and footer appear on every settlement page and on no page before
        // them.
        QCOMPARE(findText({page}, u"OBRAČUN PUTNIH TROŠKOVA"_s) != nullptr, settlement);
        QCOMPARE(findText({page}, u"(podnositelj računa)"_s) != nullptr, settlement);
        const QList<LaidOutItem> body = textsOf(page, kBody);
        const bool tableGoesOn = std::any_of(body.begin(), body.end(), [&](const LaidOutItem& item) {
            return item.band == ReportBandKind::Detail && item.group == tableGroup;
        });
        if (page.number > settlementStart && tableGoesOn) // its heads again, first under the page header
            QCOMPARE(body.first().band, ReportBandKind::ColumnHeads);
        // No text clipped, none over another.
        const QList<LaidOutItem> texts =
            textsOf(page, {ReportBandKind::PageHeader, ReportBandKind::PageFooter, ReportBandKind::Caption,
                           ReportBandKind::ColumnHeads, ReportBandKind::Detail, ReportBandKind::GroupSummary,
                           ReportBandKind::Summary});
        // Every pair of texts on the page is compared. Shrinking one box by 0.05 mm on each side
        // lets boxes that only touch at an edge pass.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QVERIFY2(!(texts[i].flags & LaidOutItem::Overflow), qPrintable(texts[i].text));
            // No text may end below the bottom margin: 297 − 20 = 277 mm.
            QVERIFY(texts[i].rect.bottom() <= 297 - kOrderMargin + kTolerance);
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!texts[i].rect.adjusted(0.05, 0.05, -0.05, -0.05).intersects(texts[j].rect),
                         qPrintable(texts[i].text + u" / "_s + texts[j].text));
        }
    }
    // The first and the last task are printed, on different pages.
    const auto pageWith = [&pages](const QString& text) {
        for (const LaidOutPage& page : pages) {
            for (const LaidOutItem& item : page.items) {
                if (item.band == ReportBandKind::Detail && item.text.contains(text))
                    return page.number;
            }
        }
        return 0;
    };
    // The first task is printed in the order page's block, and the last one only on the attachment
    // page.
    QCOMPARE(pageWith(tasks.first()), 1);
    QCOMPARE(pageWith(tasks.last()), 2);
}

void PrintoutsTest::stampStaysAtFoot_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("taskLines");
    QTest::addColumn<QString>("inWords");
    QTest::addColumn<bool>("attachment");

    const QString words = u"tisuću kuna"_s;
    // Twelve or more task lines do not fit even when made smaller, so they go on in the
    // attachment.
    QTest::newRow("short") << test::kSubjectName << 2 << words << false;
    QTest::newRow("two-line subject name")
        << u"Primjer društvo s ograničenom odgovornošću za trgovinu, usluge i građevinarstvo"_s << 2 << words
        << false;
    QTest::newRow("7 lines of tasks") << test::kSubjectName << 7 << words << false;
    QTest::newRow("10 lines, smaller") << test::kSubjectName << 10 << words << false;
    QTest::newRow("12 lines, carried on") << test::kSubjectName << 12 << words << true;
    QTest::newRow("14 lines, carried on") << test::kSubjectName << 14 << words << true;
    QTest::newRow("long words, smaller")
        << test::kSubjectName << 2
        << u"tisuću kuna i nula lipa, a to je akontacija koja se isplaćuje na tekući račun prije puta"_s
        << false;
}

// The stamp and the signature stand at the foot of the order page whatever the texts above:
// a long text is printed smaller in its block and what still does not fit goes on in an
// attachment page before the settlement.
void PrintoutsTest::stampStaysAtFoot()
{
    QFETCH(QString, subject);
    QFETCH(int, taskLines);
    QFETCH(QString, inWords);
    QFETCH(bool, attachment);
    // The book is opened with the row's subject name, which the letterhead and the line of who
    // pays print.
    test::PrintProgram p(true, subject);
    MainWindowModel& w = p.w();
    w.setValue(u"nl_0", 1);
    QStringList tasks;
    for (int i = 1; i <= taskLines; ++i)
        tasks << u"Zadatak %1: sastanak u podružnici"_s.arg(i);
    w.setText(u"nl_9", tasks.join(u"\r\n"_s));
    w.setText(u"nl_13", inWords);
    const QList<LaidOutPage> pages = p.printOrder(1);

    // The stamp's fixed top, 20 + 220 = 240 mm, is the same one travelOrderFields checks.
    constexpr qreal stampTop = kOrderMargin + 220;
    const LaidOutItem* stamp = findText(pages, u"M.P."_s, 1);
    QVERIFY(stamp);
    QVERIFY2(qAbs(stamp->rect.top() - stampTop) < kTolerance, qPrintable(QString::number(stamp->rect.top())));
    QVERIFY(findText(pages, u"(naredbodavac)"_s, 1)->rect.top() > stampTop);
    QCOMPARE(findText(pages, u"PRILOG NALOGU ZA SLUŽBENO PUTOVANJE"_s) != nullptr, attachment);
    // An attachment page comes before the settlement and pushes it to page 3. That page's footer
    // then carries the number 3.
    const int settlement = attachment ? 3 : 2;
    QCOMPARE(pageOf(pages, u"OBRAČUN PUTNIH TROŠKOVA"_s), settlement);
    QCOMPARE(findText(pages, QString::number(settlement), settlement)->band, ReportBandKind::PageFooter);

    // Everything else of the order page stays above the stamp, in a readable size, none over another.
    const QList<LaidOutItem> body = textsOf(pages.first(), {ReportBandKind::Detail});
    for (qsizetype i = 0; i < body.size(); ++i) {
        // Every body text of the order page ends at least 10 mm above the stamp and is printed at
        // 7 pt or more.
        QVERIFY2(body[i].rect.bottom() < stampTop - 10, qPrintable(body[i].text));
        QVERIFY2(body[i].font.pointSize >= 7, qPrintable(body[i].text));
        for (qsizetype j = i + 1; j < body.size(); ++j)
            QVERIFY2(!body[i].rect.adjusted(0.05, 0.05, -0.05, -0.05).intersects(body[j].rect),
                     qPrintable(body[i].text + u" / "_s + body[j].text));
    }
    // Every task is printed once: in its block, then carried on.
    const auto reason = std::find_if(body.begin(), body.end(), [](const LaidOutItem& item) {
        return item.text.startsWith(u"Zadatak 1:"_s);
    });
    QVERIFY(reason != body.end());
    const qreal blockTop =
        findText(pages, u"Razlog putovanja:"_s, 1)->rect.top() - 2 * 0.3193; // caption's drop
    QVERIFY(reason->rect.top() >= blockTop - kTolerance);
    // The tasks block, shrunk or not, stays within 31 mm of height.
    QVERIFY(reason->lines().size() * reason->lineHeight <= 31 + kTolerance);
    QStringList printed = {shownOnOrderPage(*reason)};
    if (attachment)
        printed.append(continuation(pages, u"Razlog putovanja (nastavak):"_s));
    // The lines on the order page plus the continuation give back every task once, in order.
    QCOMPARE(printed.join(u'\n'), tasks.join(u'\n'));
    // The macro compares two truth values: the block is printed below 10 pt exactly when there are
    // more than 7 task lines. For example, 7 lines give false on both sides and 10 lines give true
    // on both.
    QCOMPARE(reason->font.pointSize<10, taskLines> 7);
    const LaidOutItem* words = findText(pages, inWords, 1);
    QVERIFY(words);
    // Even the long text in words stays on one line, made smaller instead of wrapping.
    QCOMPARE(words->lines().size(), 1);
}

// A place that wraps stays in its 33 mm column of the settlement's header.
void PrintoutsTest::placeWrapsInItsColumn()
{
    test::PrintProgram p;
    // The printout with the sample's short place serves as the reference for the rows below it.
    const QList<LaidOutPage> shortPlace = p.printOrder(3);
    p.w().setText(u"nl_8", u"Rijeka-Ljubljana-Trst-Venecija, Italija"_s);
    const QList<LaidOutPage> longPlace = p.printOrder(3);
    const int page = pageOf(longPlace, u"OBRAČUN PUTNIH TROŠKOVA"_s);

    const auto place =
        std::find_if(longPlace[page - 1].items.begin(), longPlace[page - 1].items.end(),
                     [](const LaidOutItem& item) { return item.text.startsWith(u"Rijeka-"_s); });
    QVERIFY(place != longPlace[page - 1].items.end());
    // The place wraps to at least three lines inside its column, from 20 + 170 − 33 = 157 mm to
    // 190 mm.
    QVERIFY(place->lines().size() >= 3);
    QCOMPARE(place->rect.left(), kOrderMargin + 170 - 33);
    QCOMPARE(place->rect.right(), 210 - kOrderMargin);
    // The wrapped place does not move the header rows or the first table: each keeps the top it
    // has with the short place.
    for (const QString& text : {u"Datum povratka s puta:"_s, u"Ukupan broj sati na putu:"_s,
                                u"Ukupan broj dnevnica na putu:"_s, u"Obračun akontacije"_s})
        QCOMPARE(findText(longPlace, text, page)->rect.top(), findText(shortPlace, text, page)->rect.top());
}

void PrintoutsTest::longSubjectName_data()
{
    QTest::addColumn<QString>("name");

    // The name is 250,000 characters long, built from numbered words and cut at that length.
    constexpr qsizetype size = 250'000;
    QString words;
    for (int i = 1; words.size() < size; ++i)
        words += u"Društvo%1 "_s.arg(i);
    words.truncate(size);
    // Trailing spaces left by the cut are removed, so the name ends in a word.
    while (words.endsWith(u' '))
        words.chop(1);
    QString word = words;
    // The same text with its spaces removed is one unbreakable word, which must be broken inside
    // the word.
    word.remove(u' ');

    QTest::newRow("words") << words;
    QTest::newRow("one word") << word;
}

// A quarter of a megabyte of subject name once took over a minute to print; the letterhead
// and the line of who pays now run over as many pages as they need, in a few seconds at most.
void PrintoutsTest::longSubjectName()
{
    QFETCH(QString, name);
    test::PrintProgram p(true, name);
    const QString pdf = p.tmp.root() + u"nalog.pdf"_s;

    QElapsedTimer timer;
    timer.start();
    const QList<LaidOutPage> pages = p.printOrder(1);
    // The timed span covers both laying out the pages and writing them to PDF.
    ReportPainter::writePdf(pdf, pages, p.tmp.dialogs.previews.last().title);
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < test::timeLimitMs(5000), qPrintable(u"%1 ms"_s.arg(elapsed)));
    QVERIFY(fileBytes(pdf).startsWith("%PDF"));

    // The order page keeps its blocks: the name in the letterhead and in the line of who pays
    // is printed there as far as it fits, in a readable size, and goes on in the attachment.
    QCOMPARE(pageOf(pages, u"M.P."_s), 1);
    const LaidOutPage& orderPage = pages.first();
    const QList<LaidOutItem> body = textsOf(orderPage, {ReportBandKind::Detail});
    // Exactly two blocks run on: the name in the letterhead and the line of who pays.
    QCOMPARE(std::count_if(
                 body.begin(), body.end(),
                 [](const LaidOutItem& item) { return item.lines().contains(u"(nastavak u prilogu)"_s); }),
             2);
    // The first bold Detail text is taken as the name in the letterhead.
    const LaidOutItem& letterhead = *std::find_if(body.begin(), body.end(), [](const LaidOutItem& item) {
        return item.font.bold; // the name, above the title
    });
    const auto charged = std::find_if(body.begin(), body.end(), [](const LaidOutItem& item) {
        return item.text.startsWith(u"Troškovi ovoga putovanja idu na teret društva/ustanove"_s);
    });
    QVERIFY(charged != body.end());
    TextMeasurer measurer;
    for (const LaidOutItem* item : {&letterhead, &*charged}) {
        // Both blocks are printed at 7 pt, and every line fits its box when measured with the same
        // font.
        QCOMPARE(item->font.pointSize, 7.0);
        QVERIFY(item->rect.bottom() < kOrderMargin + 220);
        for (const QString& line : item->lines())
            QVERIFY2(measurer.width(item->font, line) <= item->rect.width() + kTolerance, qPrintable(line));
    }
    // Spaces and line breaks are dropped before comparing, because wrapping may break a line at a
    // space or inside a word.
    const auto bare = [](QString text) { return text.remove(u'\n').remove(u' '); };
    const QString shownName =
        shownOnOrderPage(letterhead) + u'\n' + continuation(pages, u"Naziv (nastavak):"_s);
    QCOMPARE(bare(shownName), bare(name));
    // When the name has spaces, breaks fall only on them, so turning the line breaks back into
    // spaces restores the name exactly.
    if (name.contains(u' '))
        QCOMPARE(QString(shownName).replace(u'\n', u' '), name);
    QCOMPARE(bare(shownOnOrderPage(*charged) +
                  continuation(pages, u"Troškovi ovoga putovanja idu na teret (nastavak):"_s)),
             bare(u"Troškovi ovoga putovanja idu na teret društva/ustanove "_s + name));

    // No attachment page left half empty: a break wastes less than a line.
    qreal height = 0;
    qreal lineHeight = 0;
    int attachmentPages = 0;
    for (const LaidOutPage& page : pages) {
        if (page.section != 1)
            continue;
        ++attachmentPages;
        for (const LaidOutItem& item : textsOf(page, {ReportBandKind::Detail})) {
            QVERIFY(item.rect.bottom() <= 297 - kOrderMargin + kTolerance);
            height += item.lines().size() * item.lineHeight;
            lineHeight = std::max(lineHeight, item.lineHeight);
        }
    }
    // The room under the attachment's heading on a page: 297 − 40 − 14.5 = 242.5 mm.
    const qreal room = 297 - 2 * kOrderMargin - 14.5; // under the attachment's heading
    // At least as many pages as the text height needs, and at most what pages each wasting up to
    // one line would need, plus 2. For example, 2,425 mm of text needs at least 10 pages.
    QVERIFY2(attachmentPages >= height / room && attachmentPages <= height / (room - lineHeight) + 2,
             qPrintable(u"%1 pages for %2 mm"_s.arg(attachmentPages).arg(height)));
    // The settlement follows the order page and all the attachment pages.
    QCOMPARE(pageOf(pages, u"OBRAČUN PUTNIH TROŠKOVA"_s), attachmentPages + 2);
}

// --- order reports ---

void PrintoutsTest::reportKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QString>("title");

    // Kind 1 lists every order of the 2013 book, 1 to 7.
    QTest::newRow("1 yearly") << 1 << QString() << QString()
                              << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}
                              << u"Popis putnih naloga za 2013. godinu"_s;
    // The name is compared exactly: not "ana horvat", not "Ana Horvat ".
    QTest::newRow("2 yearly, one person")
        << 2 << QString() << u"Ana Horvat"_s << QStringList{u"1"_s, u"3"_s, u"6"_s}
        << u"Popis putnih naloga za 2013. godinu (djelatnik: Ana Horvat)"_s;
    // An order without departure date is in no month.
    QTest::newRow("3 monthly") << 3 << u"03"_s << QString() << QStringList{u"1"_s, u"3"_s, u"4"_s, u"5"_s}
                               << u"Popis putnih naloga za 3. mjesec 2013. godine"_s;
    QTest::newRow("3 monthly, October") << 3 << u"10"_s << QString() << QStringList{u"7"_s}
                                        << u"Popis putnih naloga za 10. mjesec 2013. godine"_s;
    QTest::newRow("4 monthly, one person")
        << 4 << u"03"_s << u"Ana Horvat"_s << QStringList{u"1"_s, u"3"_s}
        << u"Popis putnih naloga za 3. mjesec 2013. godine (djelatnik: Ana Horvat)"_s;
}

void PrintoutsTest::reportKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, month);
    QFETCH(QString, person);
    QFETCH(QStringList, orders);
    QFETCH(QString, title);
    test::PrintProgram p;
    MainWindowModel& w = p.w();
    // The radio buttons are numbered from 0, so kind k is button k − 1.
    w.click(QString(u"rg_izvjestaji_"_s + QString::number(kind - 1)));
    if (!month.isEmpty())
        w.choose(u"cb_izv_mjeseci", month);
    w.setText(u"ed_izv_putnik", person);
    w.click(u"bt_izvjestaji");
    QVERIFY(p.tmp.dialogs.messages.isEmpty());
    // Column 0 starts with its head, which is taken off before the order numbers are compared.
    QStringList built = w.table(u"sg_izvjestaji").ColumnTexts(0);
    QCOMPARE(built.takeFirst(), u"Broj naloga"_s);
    QCOMPARE(built, orders);

    const QList<LaidOutPage> pages = p.printList();
    QCOMPARE(p.tmp.dialogs.previews.last().title, title);
    const LaidOutItem* printedTitle = findText(pages, title, 1);
    QVERIFY(printedTitle && printedTitle->band == ReportBandKind::Title && printedTitle->font.bold);
    // The order numbers in the printed list sit at 6 + 4.5 + 0.3 = 10.8 mm.
    QCOMPARE(column(pages, kListMargin + 4.5 + 0.3), orders);
}

// Kind 1: the columns from both rows of each order, the totals, and the printed list.
void PrintoutsTest::reportTableAndPrintedList()
{
    test::PrintProgram p;
    MainWindowModel& w = p.w();
    // Kind 1 is chosen when the window opens, and its person and month inputs are disabled.
    QCOMPARE(w.get<RadioGroup>(u"rg_izvjestaji").index(), 0);
    QVERIFY(!w.isEnabled(u"ed_izv_putnik") && !w.isEnabled(u"cb_putnici_2") &&
            !w.isEnabled(u"cb_izv_mjeseci"));
    w.click(u"bt_izvjestaji");
    const GridTable& table = w.table(u"sg_izvjestaji");
    QCOMPARE(table.rowTexts(0),
             (QStringList{u"Broj naloga"_s, u"Osoba"_s, u"Datum odlaska"_s, u"Datum povratka"_s,
                          u"Mjesto odlaska"_s, u"Dnevnice"_s, u"Trošak prijevoza"_s, u"Ostali troškovi"_s,
                          u"Ukupni troškovi"_s}));
    // Order 1 has no per diems or transport, so those cells are empty and the total equals its
    // other costs.
    QCOMPARE(table.rowTexts(1), (QStringList{u"1"_s, u"Ana Horvat"_s, u"12.03.2013"_s, u"13.03.2013"_s,
                                             u"Split"_s, QString(), QString(), u"650,40"_s, u"650,40"_s}));
    // Order 3's amounts, from column 5 on.
    QCOMPARE(table.rowTexts(3).mid(5),
             (QStringList{u"1.020,00"_s, u"1.234,50"_s, u"300,00"_s, u"2.554,50"_s}));
    QCOMPARE(w.text(u"ce_ukp_dnv"), u"1.020,00"_s);
    QCOMPARE(w.text(u"ce_ukp_prj"), u"1.314,50"_s); // order 7 adds 80,00; empty cells add nothing
    QCOMPARE(w.text(u"ce_ukp_ost"), u"950,40"_s);
    QCOMPARE(w.text(u"ce_ukp_svk"), u"3.204,90"_s);

    const QList<LaidOutPage> pages = p.printList();
    QCOMPARE(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    // The letterhead centred over the table, the same lines as on the travel order.
    for (const QString& line :
         {u"Primjer d.o.o."_s, u"Ilica 1; 10000 Zagreb"_s, u"tel.: 01 2345 678; fax: "_s,
          u"Internet: www.primjer.hr"_s, u"OIB: 12345678901"_s}) {
        const LaidOutItem* item = findText(pages, line);
        QVERIFY2(item && (item->alignment & Qt::AlignHCenter), qPrintable(line));
        QCOMPARE(item->rect.left(), kListMargin + 4.5);
        // The letterhead spans the table's width, 189.2 mm from 10.5 mm.
        QCOMPARE(item->rect.width(), 189.2);
    }
    // Printed titles over the columns, in every page's header.
    const std::pair<QString, qreal> heads[] = {
        {u"Broj naloga"_s, 4.5},          {u"Naziv djelatnika"_s, 19.8},  {u"Datum odlaska"_s, 69.9},
        {u"Datum povratka"_s, 87.0},      {u"Mjesto putovanja"_s, 105.3}, {u"Trošak za dnevnice"_s, 124.1},
        {u"Trošak za prijevoz"_s, 141.8}, {u"Ostali trošak"_s, 159.5},    {u"Ukupni trošak"_s, 177.8},
    };
    // The column titles are PageHeader items, so each page of the list repeats them above its
    // table.
    for (const auto& [head, left] : heads) {
        const auto found = std::find_if(page.items.begin(), page.items.end(), [&](const LaidOutItem& item) {
            return item.band == ReportBandKind::PageHeader && item.text.split(u'\n').join(u' ') == head;
        });
        QVERIFY2(found != page.items.end(), qPrintable(head));
        // Each title sits 0.3 mm inside its column; for example "Naziv djelatnika" is at 6 + 19.8
        // + 0.3 = 26.1 mm.
        QCOMPARE(found->rect.left(), kListMargin + left + 0.3);
    }
    QCOMPARE(column(pages, kListMargin + 19.8 + 0.3).first(), u"Ana Horvat"_s);
    QCOMPARE(column(pages, kListMargin + 105.3 + 0.3).last(), u"Beč, Austrija"_s);
    // Vertical rules between the columns, a little left of the column starts listed above.
    const QList<qreal> rules = {19.1, 69.6, 86.8, 104.5, 123.8, 141.3, 159.0, 177.0};
    for (const qreal x : rules) {
        QVERIFY(std::any_of(page.items.begin(), page.items.end(), [&](const LaidOutItem& item) {
            return item.kind == ReportItemKind::Line && item.band == ReportBandKind::Detail &&
                   qAbs(item.rect.left() - (kListMargin + x)) < kTolerance && item.rect.height() > 0;
        }));
    }
    // The summary with the totals as the fields show them, the footer with date and n/m.
    const std::pair<QString, QString> totals[] = {{u"Ukupni trošak za dnevnice:"_s, u"1.020,00"_s},
                                                  {u"Ukupni trošak za prijevoz:"_s, u"1.314,50"_s},
                                                  {u"Ukupni ostali troškovi:"_s, u"950,40"_s},
                                                  {u"Sveukupni troškovi:"_s, u"3.204,90"_s}};
    for (const auto& [label, amount] : totals) {
        const LaidOutItem* l = findText(pages, label);
        QVERIFY2(l && l->band == ReportBandKind::Summary, qPrintable(label));
        const QList<LaidOutItem> summary = textsOf(page, {ReportBandKind::Summary});
        QVERIFY2(std::any_of(summary.begin(), summary.end(),
                             [&](const LaidOutItem& item) {
                                 // Each total is right-aligned at 6 + 54.5 + 24.6 = 85.1 mm on its
                                 // caption's line.
                                 return item.text == amount && onOneLine(l, &item) &&
                                        qAbs(item.rect.right() - (kListMargin + 54.5 + 24.6)) < kTolerance;
                             }),
                 qPrintable(label));
    }
    const QList<LaidOutItem> footer = textsOf(page, {ReportBandKind::PageFooter});
    // The footer holds just two texts, the date and the page count.
    QCOMPARE(footer.size(), 2);
    QCOMPARE(footer[0].text, u"14.05.2013"_s);
    QCOMPARE(footer[1].text, u"1/1"_s);
}

void PrintoutsTest::checksRefuse_data()
{
    QTest::addColumn<bool>("withSubject");
    QTest::addColumn<bool>("openBook");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("month"); // typed into the month list
    QTest::addColumn<QString>("message");

    // Without a subject and an open book, the refusal names both lacks.
    QTest::newRow("no subject") << false << false << 1 << QString()
                                << u"Nije odabran subjekt (društvo) i nisu otvoreni nalozi."_s;
    QTest::newRow("no book open") << true << false << 1 << QString() << u"Nisu otvoreni nalozi."_s;
    QTest::newRow("no person") << true << true << 4 << u"03"_s << u"Nije upisano ime osobe."_s;
    QTest::newRow("no month") << true << true << 3 << QString() << u"Nije odabran mjesec."_s;
    QTest::newRow("typed month is no item") << true << true << 3 << u"3"_s << u"Nije odabran mjesec."_s;
}

// Both buttons check; "Napravi" then computes the totals over the table as it is.
void PrintoutsTest::checksRefuse()
{
    QFETCH(bool, withSubject);
    QFETCH(bool, openBook);
    QFETCH(int, kind);
    QFETCH(QString, month);
    QFETCH(QString, message);
    // openBook decides whether the sample book is open in the window.
    test::PrintProgram p(openBook);
    MainWindowModel& w = p.w();
    if (!withSubject)
        w.setText(u"ed_sb_naziv", QString());
    w.click(QString(u"rg_izvjestaji_"_s + QString::number(kind - 1)));
    // Text is typed into the month list rather than chosen. "3" is no item of the list, whose
    // items have two digits such as "01".
    w.setText(u"cb_izv_mjeseci", month);
    // An amount in column 5 of the report table's first row, set before the button is pressed.
    w.table(u"sg_izvjestaji").setCell(5, 1, u"12,50"_s);

    w.click(u"bt_izvjestaji");
    QCOMPARE(p.tmp.dialogs.messages, QStringList{message});
    // After the refusal, "Napravi" still totals the table as it stands, so the per diem total is
    // 12,50.
    QCOMPARE(w.text(u"ce_ukp_dnv"), u"12,50"_s);
    QVERIFY(p.printList().isEmpty());
    // Printing refuses with the same message, adds it to the dialogs a second time and yields no
    // pages.
    QCOMPARE(p.tmp.dialogs.messages, (QStringList{message, message}));
}

void PrintoutsTest::noMatchingOrder()
{
    test::PrintProgram p;
    MainWindowModel& w = p.w();
    w.click(u"bt_izvjestaji");
    QCOMPARE(w.text(u"ce_ukp_svk"), u"3.204,90"_s);
    QVERIFY(!p.printList().isEmpty());

    // Choosing a kind empties the table and sets its inputs.
    w.click(u"rg_izvjestaji_2");
    // The table is left with its heads row and one empty row, and the totals drop to zero.
    QCOMPARE(w.table(u"sg_izvjestaji").rowCount(), 2);
    QCOMPARE(w.table(u"sg_izvjestaji").cell(0, 1), QString());
    QCOMPARE(w.text(u"ce_ukp_svk"), u"0,00"_s);
    QVERIFY(!w.isEnabled(u"ed_izv_putnik") && !w.isEnabled(u"cb_putnici_2") &&
            w.isEnabled(u"cb_izv_mjeseci"));
    // The month list is enabled and set to its first month.
    QCOMPARE(w.text(u"cb_izv_mjeseci"), u"01"_s);
    // Printing before "Napravi" is refused even though a table was built for kind 1 earlier.
    QVERIFY(p.printList().isEmpty());
    const QString refusal = u"Nije kreirana tablica s podacima za izvještaj (gumb \"Napravi\")."_s;
    QCOMPARE(p.tmp.dialogs.messages, QStringList{refusal});

    // No order of this person: only the titles and one empty row, totals of nothing.
    w.click(u"rg_izvjestaji_1");
    QVERIFY(w.isEnabled(u"ed_izv_putnik") && w.isEnabled(u"cb_putnici_2") && !w.isEnabled(u"cb_izv_mjeseci"));
    // Kind 2 clears the month, enables the person inputs and disables the month list.
    QCOMPARE(w.text(u"cb_izv_mjeseci"), QString());
    w.setText(u"ed_izv_putnik", u"Nitko Nikić"_s);
    w.click(u"bt_izvjestaji");
    QCOMPARE(w.table(u"sg_izvjestaji").rowCount(), 2);
    QCOMPARE(w.table(u"sg_izvjestaji").cell(0, 0), u"Broj naloga"_s);
    QCOMPARE(w.table(u"sg_izvjestaji").cell(0, 1), QString());
    QCOMPARE(w.text(u"ce_ukp_dnv"), u"0,00"_s);
    QCOMPARE(w.text(u"ce_ukp_svk"), u"0,00"_s);
    // A build that matches no order still counts as no table for printing.
    QVERIFY(p.printList().isEmpty());
    QCOMPARE(p.tmp.dialogs.messages, (QStringList{refusal, refusal}));

    w.click(u"rg_izvjestaji_0");
    // Going back to kind 1 clears the person field as well as disabling it.
    QCOMPARE(w.text(u"ed_izv_putnik"), QString());
    QVERIFY(!w.isEnabled(u"ed_izv_putnik"));
}

// A shorter list over a longer one leaves nothing behind; an order without a number gives its
// line to the next order listed; the last line listed is the current one.
void PrintoutsTest::rebuildReplacesTheList()
{
    test::PrintProgram p;
    MainWindowModel& w = p.w();
    const GridTable& table = w.table(u"sg_izvjestaji");
    w.click(u"bt_izvjestaji");
    // The heads row plus seven orders, with the last order as the current row.
    QCOMPARE(table.rowCount(), 8);
    QCOMPARE(table.currentRow(), 7);

    w.click(u"rg_izvjestaji_1");
    w.setText(u"ed_izv_putnik", u"Ana Horvat"_s);
    w.click(u"bt_izvjestaji");
    QCOMPARE(table.ColumnTexts(0), (QStringList{u"Broj naloga"_s, u"1"_s, u"3"_s, u"6"_s}));
    QCOMPARE(table.currentRow(), 3);
    QCOMPARE(w.text(u"ce_ukp_dnv"), u"1.020,00"_s);

    GridTable& orders = w.table(u"sg_nalozi");
    // Order 3's number is blanked in its own row of sg_nalozi, so the rebuild skips that order.
    orders.setCell(0, int(orders.ColumnTexts(0).indexOf(u"3"_s)), QString());
    w.click(u"rg_izvjestaji_0");
    w.click(u"bt_izvjestaji");
    QVERIFY(p.tmp.dialogs.messages.isEmpty());
    QCOMPARE(table.ColumnTexts(0),
             (QStringList{u"Broj naloga"_s, u"1"_s, u"2"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    // Column 1 of row 3 now holds order 4's person.
    QCOMPARE(table.cell(1, 3), u"ana horvat"_s); // the whole line is order 4's
    // Order 4's per diem cell is empty, with no 1.020,00 left behind from order 3.
    QCOMPARE(table.cell(5, 3), QString());
    QCOMPARE(table.currentRow(), 6);
    QCOMPARE(w.text(u"ce_ukp_dnv"), u"0,00"_s); // order 3's per diems are no longer listed
}

// A stored amount that is no number stops the totals at its column with the conversion
// message; the list itself is complete and the totals before that column are shown.
void PrintoutsTest::amountThatIsNoNumber()
{
    test::PrintProgram p;
    MainWindowModel& w = p.w();
    GridTable& settlements = w.table(u"sg_obracun");
    // Column 12 of order 3's settlement row shows up in the report's column 6 for that order.
    settlements.setCell(12, int(w.table(u"sg_nalozi").ColumnTexts(0).indexOf(u"3"_s)), u"1,2,3"_s);
    w.click(u"bt_izvjestaji");
    // The message is the one text put in the dialogs; no other refusal is added.
    QCOMPARE(p.tmp.dialogs.messages, QStringList{u"'1,2,3' is not a valid floating point value"_s});
    // All seven orders are still listed, and the bad text is copied into the table as it stands.
    QCOMPARE(w.table(u"sg_izvjestaji").rowCount(), 8);
    QCOMPARE(w.table(u"sg_izvjestaji").cell(6, 3), u"1,2,3"_s);
    // The per diem total comes before the bad column and is shown; the later totals stay 0,00.
    QCOMPARE(w.text(u"ce_ukp_dnv"), u"1.020,00"_s);
    for (const char16_t* later : {u"ce_ukp_prj", u"ce_ukp_ost", u"ce_ukp_svk"})
        QCOMPARE(w.text(later), u"0,00"_s);
}

// --- the command line, through the program's models ---

void PrintoutsTest::printCommand_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("pdf");     // below the data root; "-" none
    QTest::addColumn<QString>("message"); // empty: written

    // The request kinds go into the table as ints and are cast back to PrintRequest::What in the
    // test.
    const int order = PrintRequest::Order;
    const int list = PrintRequest::OrderList;
    QTest::newRow("order") << order << QStringList{u"100"_s, u"2013"_s, u"3"_s} << QString() << QString()
                           << u"nalog.pdf"_s << QString();
    QTest::newRow("report") << list << QStringList{u"100"_s, u"2013"_s, u"4"_s} << u"3"_s << u"Ana Horvat"_s
                            << u"popis.pdf"_s << QString();
    QTest::newRow("unknown subject") << order << QStringList{u"101"_s, u"2013"_s, u"1"_s} << QString()
                                     << QString() << u"x.pdf"_s << u"Subjekt 101 ne postoji."_s;
    QTest::newRow("no book of the year")
        << order << QStringList{u"100"_s, u"2014"_s, u"1"_s} << QString() << QString() << u"x.pdf"_s
        << u"Subjekt 100 nema knjigu naloga za 2014. godinu."_s;
    // 13 is refused as a year before any book is looked for.
    QTest::newRow("year out of range") << list << QStringList{u"100"_s, u"13"_s, u"1"_s} << QString()
                                       << QString() << u"x.pdf"_s << u"Godina 13 nije ispravna."_s;
    QTest::newRow("number beyond the book")
        << order << QStringList{u"100"_s, u"2013"_s, u"9"_s} << QString() << QString() << u"x.pdf"_s
        << u"Nalog broj 9 ne postoji u knjizi naloga za 2013. godinu."_s;
    // A number that is not a number gives the same message as one beyond the book.
    QTest::newRow("number no number")
        << order << QStringList{u"100"_s, u"2013"_s, u"prvi"_s} << QString() << QString() << u"x.pdf"_s
        << u"Nalog broj prvi ne postoji u knjizi naloga za 2013. godinu."_s;
    QTest::newRow("unknown kind") << list << QStringList{u"100"_s, u"2013"_s, u"5"_s} << QString()
                                  << QString() << u"x.pdf"_s
                                  << u"Vrsta izvještaja mora biti 1, 2, 3 ili 4."_s;
    QTest::newRow("month 13") << list << QStringList{u"100"_s, u"2013"_s, u"3"_s} << u"13"_s << QString()
                              << u"x.pdf"_s << u"Mjesec mora biti od 01 do 12."_s;
    QTest::newRow("monthly without month") << list << QStringList{u"100"_s, u"2013"_s, u"3"_s} << QString()
                                           << QString() << u"x.pdf"_s << u"Nije odabran mjesec."_s;
    QTest::newRow("month for a yearly report")
        << list << QStringList{u"100"_s, u"2013"_s, u"1"_s} << u"03"_s << QString() << u"x.pdf"_s
        << u"Uz vrstu izvještaja 1 ne zadaje se mjesec."_s;
    QTest::newRow("no order matches")
        << list << QStringList{u"100"_s, u"2013"_s, u"2"_s} << QString() << u"Nitko"_s << u"x.pdf"_s
        << u"Nijedan nalog ne odgovara zadanom izvještaju."_s;
    // With a missing argument the usage text is given, and only its start is compared.
    QTest::newRow("missing argument")
        << order << QStringList{u"100"_s, u"2013"_s} << QString() << QString() << u"x.pdf"_s
        << u"Upotreba: selvana --data-dir MAPA --print-order SUBJEKT GODINA BROJ "
           u"--pdf DATOTEKA"_s;
    // "-" leaves the request's pdf empty.
    QTest::newRow("no pdf") << order << QStringList{u"100"_s, u"2013"_s, u"1"_s} << QString() << QString()
                            << u"-"_s << u"Nije zadana PDF datoteka (--pdf DATOTEKA)."_s;
    // The folder "nema/mape" does not exist under the data root. Only the start of the message is
    // given, since the path follows it.
    QTest::newRow("unwritable pdf") << order << QStringList{u"100"_s, u"2013"_s, u"1"_s} << QString()
                                    << QString() << u"nema/mape/x.pdf"_s
                                    << u"Ne mogu spremiti PDF datoteku "_s;
}

void PrintoutsTest::printCommand()
{
    QFETCH(int, what);
    QFETCH(QStringList, arguments);
    QFETCH(QString, month);
    QFETCH(QString, person);
    QFETCH(QString, pdf);
    QFETCH(QString, message);
    // Each row gets a fresh data folder and its own Application, with no window model involved.
    test::TempDataFolder tmp;
    tmp.write(u"KVA_PUT/.keep"_s, {});
    test::writeSampleData(tmp.dataFolder());
    const QByteArray orders = fileBytes(tmp.dataFolder() + u"100_2013_nalozi.txt"_s);
    Application app(tmp.environment());
    PrintRequest request;
    request.what = PrintRequest::What(what);
    request.arguments = arguments;
    request.month = month;
    request.person = person;
    // Paths are placed under the data root, so every written file is removed together with the
    // folder.
    request.pdf = pdf == u"-" ? QString() : tmp.root() + pdf;

    const int status = runPrintCommand(app, request);
    if (message.isEmpty()) {
        QCOMPARE(tmp.dialogs.messages, QStringList());
        QCOMPARE(status, 0);
        QVERIFY(fileBytes(request.pdf).startsWith("%PDF"));
    } else {
        QCOMPARE(tmp.dialogs.messages.size(), 1);
        // Exactly one message is put in the dialogs, and it begins with the row's text.
        QVERIFY2(tmp.dialogs.messages.first().startsWith(message), qPrintable(tmp.dialogs.messages.first()));
        QCOMPARE(status, 1);
        // A refusal writes no file. When no path was given there is nothing to look for.
        QVERIFY(request.pdf.isEmpty() || !QFile::exists(request.pdf));
    }
    // Whether the request succeeds or is refused, the orders file keeps its bytes.
    QCOMPARE(fileBytes(tmp.dataFolder() + u"100_2013_nalozi.txt"_s), orders);
}

QTEST_MAIN(PrintoutsTest)
#include "tst_printouts.moc"
