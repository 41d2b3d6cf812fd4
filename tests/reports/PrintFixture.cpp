/*
 * Builds a sample book of travel orders as rows of text cells, writes it as table files into a
 * temporary data folder, and drives a started program over that data to capture printed pages.
 * StoredOrder keeps one order row of 19 cells and one settlement row of 21 cells; the constructor
 * and chained setters fill them, and sheet packs a whole expense table into a single settlement
 * cell. sampleBook gives seven orders, and its year overload rewrites them by plain text
 * substitution. PrintProgram writes that data before it starts Application, then chooses the
 * subject and year, and its print methods read what the temporary folder's dialogs captured as a
 * preview.
 */
#include "PrintFixture.h"

#include "storage/GridTable.h"
#include "storage/PackedTable.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace selvana::test {

// Both rows are sized up front, so any column below 19 or 21 can be assigned and every unset cell
// stays an empty string. The order number goes into column 0 of both rows, which ties the two rows
// together.
StoredOrder::StoredOrder(int number, const QString& name, const QString& departure, const QString& place)
    : orderRow(19), settlementRow(21)
{
    const QString n = QString::number(number);
    orderRow[0] = n;
    orderRow[1] = u"2013"_s;
    orderRow[2] = u"Zagreb"_s;
    orderRow[3] = u"11.03.2013"_s;
    orderRow[4] = name;
    orderRow[7] = departure;
    orderRow[8] = place;
    settlementRow[0] = n;
    settlementRow[1] = name;
    settlementRow[3] = departure;
}

// Returns *this so calls chain. The column must lie in 0..18, since QStringList's operator[] does
// no range check.
StoredOrder& StoredOrder::order(int column, const QString& text)
{
    orderRow[column] = text;
    return *this;
}

// Same as order, for the settlement row; the column must lie in 0..20.
StoredOrder& StoredOrder::settlement(int column, const QString& text)
{
    settlementRow[column] = text;
    return *this;
}

// The table has one more row than records, with row 0 left unfilled and rows 1.. numbered from 1.
// records[r].value(c - 1) gives an empty string past a record's end, so short records are padded
// and entries beyond columnCount - 1 are dropped. For example, Ostali with two records makes three
// rows, with "Hotel" in row 1 numbered "1". A second call for the same kind overwrites the packed
// cell.
StoredOrder& StoredOrder::sheet(ExpenseKind kind, const QList<QStringList>& records)
{
    const ExpenseKindSpec& k = expenseKindSpec(kind);
    GridTable table(k.columnCount(), int(records.size()) + 1, 1, 1);
    for (int r = 0; r < records.size(); ++r) {
        table.setCell(0, r + 1, QString::number(r + 1));
        for (int c = 1; c < k.columnCount(); ++c)
            table.setCell(c, r + 1, records[r].value(c - 1));
    }
    settlementRow[k.settlementColumn] = PackTable(table);
    return *this;
}

QList<StoredOrder> sampleBook()
{
    StoredOrder first(1, u"Ana Horvat"_s, u"12.03.2013"_s, u"Split"_s);
    // The totals agree with the sheet: 500,00 + 150,40 = 650,40 in settlement columns 14 and 15.
    // The advance is 500, so 650,40 − 500 = 150,40 goes into column 16.
    first.order(5, u"dipl. oec."_s)
        .order(6, u"ekonomist"_s)
        .order(9, u"Sastanak s dobavljačem\\\\Obilazak gradilišta"_s)
        .order(10, u"2"_s)
        .order(12, u"500"_s)
        .order(13, u"petstotinakuna"_s)
        .order(14, u"osobni auto"_s)
        .order(15, u"vlak"_s)
        .order(16, u"8"_s)
        .order(17, u"Račun za hotel"_s)
        .order(18, u"Obavljeno prema planu."_s)
        .settlement(4, u"13.03.2013"_s)
        .settlement(5, u"08:00"_s)
        .settlement(6, u"10:30"_s)
        .settlement(8, u"1,00"_s)
        .sheet(ExpenseKind::Ostali,
               {{u"Hotel"_s, u"500,00"_s, u"HRK"_s, u"1,000000"_s, u"500,00"_s, QString()},
                {u"Parking"_s, u"150,40"_s, u"HRK"_s, u"1,000000"_s, u"150,40"_s, u"Centar"_s}})
        .settlement(14, u"650,40"_s)
        .settlement(15, u"650,40"_s)
        .settlement(16, u"150,40"_s)
        .settlement(18, u"24.01.2013."_s)
        .settlement(19, u"Zagreb"_s)
        .settlement(20, u"26,5"_s);

    // The sums are consistent. Advance 1.000 + 750 + 1.250 = 3.000 matches order column 12. Per
    // diem 340 + 170 + 510 = 1.020 goes to column 10, transport 560 + 72 + 602,50 = 1.234,50 to
    // column 12, and other costs 200 + 60 + 40 = 300 to column 14. The total 2.554,50 goes to
    // column 15, and 3.000 − 2.554,50 = 445,50 to column 17.
    StoredOrder third(3, u"Ana Horvat"_s, u"20.03.2013"_s, u"Osijek"_s);
    third.order(12, u"3000"_s)
        .sheet(ExpenseKind::Akontacija,
               {{u"1.000,00"_s, u"HRK"_s, u"1,000000"_s, u"1.000,00"_s, u"blagajna"_s},
                {u"100,00"_s, u"EUR"_s, u"7,500000"_s, u"750,00"_s, QString()},
                {u"1.250,00"_s, u"HRK"_s, u"1,000000"_s, u"1.250,00"_s, QString()}})
        .sheet(ExpenseKind::Dnevnice, {{u"Hrvatska"_s, u"170,00"_s, u"2,00"_s, u"0,00"_s, u"340,00"_s,
                                        u"HRK"_s, u"1,000000"_s, u"340,00"_s, QString()},
                                       {u"Hrvatska"_s, u"170,00"_s, u"1,00"_s, u"0,00"_s, u"170,00"_s,
                                        u"HRK"_s, u"1,000000"_s, u"170,00"_s, QString()},
                                       {u"Hrvatska"_s, u"170,00"_s, u"3,00"_s, u"0,00"_s, u"510,00"_s,
                                        u"HRK"_s, u"1,000000"_s, u"510,00"_s, u"vikend"_s}})
        .sheet(ExpenseKind::Prijevoz,
               {{u"Zagreb-Osijek"_s, u"osobni auto"_s, u"12.000"_s, u"12.280"_s, u"280,00"_s, u"560,00"_s,
                 u"HRK"_s, u"1,000000"_s, u"560,00"_s, QString()},
                {u"Osijek-Vukovar"_s, u"osobni auto"_s, u"12.280"_s, u"12.316"_s, u"36,00"_s, u"72,00"_s,
                 u"HRK"_s, u"1,000000"_s, u"72,00"_s, QString()},
                {u"Osijek-Zagreb"_s, u"osobni auto"_s, u"12.316"_s, u"12.616"_s, u"300,00"_s, u"602,50"_s,
                 u"HRK"_s, u"1,000000"_s, u"602,50"_s, u"cestarina"_s}})
        .sheet(ExpenseKind::Ostali,
               {{u"Hotel"_s, u"200,00"_s, u"HRK"_s, u"1,000000"_s, u"200,00"_s, QString()},
                {u"Parking"_s, u"60,00"_s, u"HRK"_s, u"1,000000"_s, u"60,00"_s, QString()},
                {u"Trajekt"_s, u"40,00"_s, u"HRK"_s, u"1,000000"_s, u"40,00"_s, QString()}})
        .settlement(10, u"1.020,00"_s)
        .settlement(12, u"1.234,50"_s)
        .settlement(14, u"300,00"_s)
        .settlement(15, u"2.554,50"_s)
        .settlement(17, u"445,50"_s);

    // List order is row order in the written files. The name variants in case and trailing space,
    // and the empty departure, are stored exactly as given, with no normalisation.
    return {first,
            StoredOrder(2, u"Marko Kovač"_s, u"05.04.2013"_s, u"Rijeka"_s),
            third,
            StoredOrder(4, u"ana horvat"_s, u"15.03.2013"_s, u"Pula"_s),
            StoredOrder(5, u"Ana Horvat "_s, u"16.03.2013"_s, u"Zadar"_s),
            StoredOrder(6, u"Ana Horvat"_s, QString(), u"Karlovac"_s),
            StoredOrder(7, u"Marko Kovač"_s, u"02.10.2013"_s, u"Beč, Austrija"_s).settlement(12, u"80,00"_s)};
}

// Every "2013" substring in every cell is replaced, dates and packed sheet cells included, so
// 11.03.2013 becomes 11.03.2024. For year 2013 the result is unchanged. Amounts and rates are left
// alone, so from 2023 a "1,000000" HRK record simply becomes an EUR record with the same numbers.
QList<StoredOrder> sampleBook(int year)
{
    QList<StoredOrder> book = sampleBook();
    const auto move = [year](QStringList& cells) {
        for (QString& cell : cells) {
            cell.replace(u"2013"_s, QString::number(year));
            // The cutover at 2023 matches the euro books. Replacing inside the packed sheet text
            // also switches the currency column of each record.
            if (year >= 2023)
                cell.replace(u"HRK"_s, u"EUR"_s).replace(u"petstotinakuna"_s, u"petstotinaeurainulacenti"_s);
        }
    };
    for (StoredOrder& order : book) {
        move(order.orderRow);
        move(order.settlementRow);
    }
    return book;
}

// dataFolder is joined to file names with no separator, so it must already end with one. The "100"
// in the order and settlement file names must match the subject code in column 0 of subjekti.txt.
// For example, year 2024 writes 100_2024_nalozi.txt and 100_2024_obracun.txt.
void writeSampleData(const QString& dataFolder, const QList<StoredOrder>& book, const QString& subjectName,
                     int year)
{
    GridTable subjects(9, 1);
    // Column 7 is left empty.
    const QStringList subject = {u"100"_s,         subjectName,      u"Ilica 1"_s,
                                 u"Zagreb"_s,      u"12345678901"_s, u"10000"_s,
                                 u"01 2345 678"_s, QString(),        u"www.primjer.hr"_s};
    for (int c = 0; c < subject.size(); ++c)
        subjects.setCell(c, 0, subject[c]);
    GridTable orders(19, int(book.size()));
    GridTable settlements(21, int(book.size()));
    // Copies exactly 19 and 21 cells per order, which is what the StoredOrder constructor sizes
    // the rows to.
    for (int r = 0; r < book.size(); ++r) {
        for (int c = 0; c < 19; ++c)
            orders.setCell(c, r, book[r].orderRow[c]);
        for (int c = 0; c < 21; ++c)
            settlements.setCell(c, r, book[r].settlementRow[c]);
    }
    subjects.SaveToTableFile(dataFolder + u"subjekti.txt"_s);
    const QString prefix = dataFolder + u"100_"_s + QString::number(year);
    orders.SaveToTableFile(prefix + u"_nalozi.txt"_s);
    settlements.SaveToTableFile(prefix + u"_obracun.txt"_s);
}

// The data must exist before Application is constructed and started, so that startup sees the
// subject. The empty KVA_PUT/.keep file only makes that folder exist.
PrintProgram::PrintProgram(bool openBook, const QString& subjectName, int year)
{
    tmp.write(u"KVA_PUT/.keep"_s, {});
    writeSampleData(tmp.dataFolder(), sampleBook(year), subjectName, year);
    app = std::make_unique<Application>(tmp.environment());
    app->start();
    // The subject is chosen before the year is set; the book is opened only when openBook is true.
    w().choose(u"cb_subjekti", subjectName);
    w().setValue(u"nl_1", year);
    if (openBook)
        w().click(u"bt_otv_knj_nlg");
}

// Selects the order through nl_0 before clicking print. When the click adds no new preview, an
// empty list comes back, so a test never reads the pages of an earlier printout.
QList<LaidOutPage> PrintProgram::printOrder(int number)
{
    w().setValue(u"nl_0", number);
    const qsizetype before = tmp.dialogs.previews.size();
    w().click(u"bg_nalozi_1fcShapeBtn4");
    if (tmp.dialogs.previews.size() != before + 1)
        return {};
    return tmp.dialogs.previews.last().pages;
}

QList<LaidOutPage> PrintProgram::printList()
{
    const qsizetype before = tmp.dialogs.previews.size();
    w().click(u"fcShapeBtn28");
    // Same check as printOrder: exactly one new preview, otherwise empty.
    return tmp.dialogs.previews.size() == before + 1 ? tmp.dialogs.previews.last().pages
                                                     : QList<LaidOutPage>();
}

// Matches the whole text exactly, and only on Text items. A page of -1 (or any negative) searches
// all pages. The returned pointer points into pages and stays valid only while that list is alive
// and unchanged.
const LaidOutItem* findText(const QList<LaidOutPage>& pages, const QString& text, int page)
{
    for (const LaidOutPage& p : pages) {
        if (page >= 0 && p.number != page)
            continue;
        for (const LaidOutItem& item : p.items) {
            if (item.kind == ReportItemKind::Text && item.text == text)
                return &item;
        }
    }
    return nullptr;
}

// Each page is wrapped in a one-element list just to reuse findText, and only whether it found
// something is used. Returns 0 when no page holds the text.
int pageOf(const QList<LaidOutPage>& pages, const QString& text)
{
    for (const LaidOutPage& p : pages) {
        if (findText({p}, text))
            return p.number;
    }
    return 0;
}

} // namespace selvana::test
