/*
 * Qt Test cases for GridTable covering cell access outside the grid, resizing, clearing and
 * resetting, row insertion, deletion and swapping, column search and maxima, row numbering,
 * numeric sorting and change notification. Most cases build a small table, fill it with setCell or
 * fillAddresses, apply one operation and compare either a dump of the table or one column's texts.
 * As the expected strings show, fillAddresses writes "c.r" into each cell, and dumps read "CxR"
 * followed by the non-empty cells in row-major order. runGridTableTests lets the storage test main
 * run this suite.
 */
#include "TableDump.h"

#include "base/AppError.h"
#include "storage/GridTable.h"
#include "storage/PackedTable.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;

// Each private slot is one test; a slot ending in _data feeds one row of arguments per case to the
// slot of the same name.
class TestGridTable : public QObject {
    Q_OBJECT

private slots:
    void cellsAndSizes();
    void clearAndReset_data();
    void clearAndReset();
    void appendRowOnlyCountsAsData();
    void deleteRow_data();
    void deleteRow();
    void insertAndSwapRows();
    void findInColumn_data();
    void findInColumn();
    void maxInColumn_data();
    void maxInColumn();
    void numberRowsAndColumnTexts();
    void sortRowsNumeric();
    void sortRowsNumericRefusesText();
    void listenersHearEachChangeOnce();
    void copiesLeaveListenersBehind();
};

void TestGridTable::cellsAndSizes()
{
    // Arguments are columns, then rows; setCell and cell take the column first.
    GridTable t(2, 2);
    t.setCell(1, 1, u"b"_s);
    // Writes at column 2 or at row -1 fall outside the 2x2 grid and are expected to be ignored, so
    // the dump lists only (1,1).
    t.setCell(2, 0, u"outside"_s);
    t.setCell(0, -1, u"outside"_s);
    QCOMPARE(dumpTable(t), u"2x2;1,1=b"_s);
    // Reading outside the grid gives a null string, and cellView gives an empty view, rather than
    // failing.
    QCOMPARE(t.cell(5, 5), QString());
    QCOMPARE(t.cellView(1, 1), u"b");
    QVERIFY(t.cellView(2, 0).isEmpty());

    // A column added by growing takes kDefaultColWidth, as checked below.
    t.setColCount(3);
    t.setRowCount(3);
    t.setCell(2, 2, u"c"_s);
    QCOMPARE(dumpTable(t), u"3x3;1,1=b;2,2=c"_s);
    QCOMPARE(t.colWidth(2), GridTable::kDefaultColWidth);

    // Shrinking back drops the cell at (2,2) but keeps (1,1).
    t.setColCount(2);
    t.setRowCount(2);
    QCOMPARE(dumpTable(t), u"2x2;1,1=b"_s);
    // Asking for zero rows still leaves one row.
    t.setRowCount(0);
    QCOMPARE(t.rowCount(), 1);
}

void TestGridTable::clearAndReset_data()
{
    QTest::addColumn<int>("headerRows");
    QTest::addColumn<int>("headerCols");
    QTest::addColumn<int>("resetTo"); // 0: ClearData only
    QTest::addColumn<QString>("expected");

    // With one header row and one header column, ClearData keeps row 0 and column 0 and empties
    // every other cell of the 3x3 grid.
    QTest::newRow("clear keeps the header row and column")
        << 1 << 1 << 0 << u"3x3;0,0=0.0;1,0=1.0;2,0=2.0;0,1=0.1;0,2=0.2"_s;
    // ResetRows(2) keeps the header row and leaves two rows, the second one empty.
    QTest::newRow("reset a sheet to its empty record") << 1 << 1 << 2 << u"3x2;0,0=0.0;1,0=1.0;2,0=2.0"_s;
    // Without headers, ResetRows(1) leaves a single empty row of three columns.
    QTest::newRow("reset a data table to one empty row") << 0 << 0 << 1 << u"3x1"_s;
}

void TestGridTable::clearAndReset()
{
    QFETCH(int, headerRows);
    QFETCH(int, headerCols);
    QFETCH(int, resetTo);
    QFETCH(QString, expected);

    // Extra arguments give the number of header rows and header columns.
    GridTable t(3, 3, headerRows, headerCols);
    fillAddresses(t);
    // Row 2 is selected so that shrinking the table must pull the current row back inside it,
    // which the last check confirms.
    t.SelectRow(2);
    if (resetTo == 0)
        t.ClearData();
    else
        t.ResetRows(resetTo);
    QCOMPARE(dumpTable(t), expected);
    QVERIFY(t.currentRow() < t.rowCount());
}

void TestGridTable::appendRowOnlyCountsAsData()
{
    GridTable t(3, 1);
    // hasData is expected to ignore every cell but the first one: text at (2,0) does not count,
    // text at (0,0) does.
    QVERIFY(!t.hasData());
    t.setCell(2, 0, u"not the first cell"_s);
    QVERIFY(!t.hasData());
    t.setCell(0, 0, u"1"_s);
    QVERIFY(t.hasData());

    t.ResetRows(1);
    // After a reset to one empty row, AppendRow alone makes hasData true and moves the current row
    // to the new last row.
    t.AppendRow();
    QVERIFY(t.hasData());
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.currentRow(), 1);
}

void TestGridTable::deleteRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("expectedCurrent");
    QTest::addColumn<QStringList>("expectedColumn");

    // Four rows with row 1 current: deleting row 1 leaves the old row 2 at index 1, and the
    // current index stays 1.
    QTest::newRow("current row, the next takes its index")
        << 4 << 1 << 1 << 1 << QStringList{u"0.0"_s, u"0.2"_s, u"0.3"_s};
    QTest::newRow("row above the current one, index kept")
        << 4 << 2 << 0 << 2 << QStringList{u"0.1"_s, u"0.2"_s, u"0.3"_s};
    // Deleting the last row while it is current moves the current row to the new last row, 1.
    QTest::newRow("the last row, which was current") << 3 << 2 << 2 << 1 << QStringList{u"0.0"_s, u"0.1"_s};
    // Deleting the only row leaves one empty row rather than none.
    QTest::newRow("the only row is emptied") << 1 << 0 << 0 << 0 << QStringList{QString()};
    // Index 2 is outside a two-row table, so nothing changes.
    QTest::newRow("outside the table") << 2 << 1 << 2 << 1 << QStringList{u"0.0"_s, u"0.1"_s};
}

void TestGridTable::deleteRow()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, deleted);
    QFETCH(int, expectedCurrent);
    QFETCH(QStringList, expectedColumn);

    // Two columns of `rows` rows, so ColumnTexts(0) has one entry per row.
    GridTable t(2, rows);
    fillAddresses(t);
    t.SelectRow(current);
    t.DeleteRow(deleted);
    QCOMPARE(t.ColumnTexts(0), expectedColumn);
    QCOMPARE(t.currentRow(), expectedCurrent);
}

void TestGridTable::insertAndSwapRows()
{
    GridTable t(2, 3);
    fillAddresses(t);
    t.SelectRow(1);
    // InsertRow(1) puts a blank row before index 1, pushing "1.1" and "1.2" down one.
    t.InsertRow(1);
    QCOMPARE(t.ColumnTexts(1), (QStringList{u"1.0"_s, QString(), u"1.1"_s, u"1.2"_s}));
    t.InsertRow(t.rowCount()); // after the last row, as "insert after the current one" does
    // Indexes -1 and rowCount()+1 are outside the allowed range of 0 to rowCount(), so these calls
    // leave the count at 5.
    t.InsertRow(-1);
    t.InsertRow(t.rowCount() + 1);
    QCOMPARE(t.rowCount(), 5);
    QCOMPARE(t.cell(0, 4), QString());

    // Rows are now [r0, blank, r1, r2, blank]; swapping 0 and 3 gives [r2, blank, r1, r0, blank],
    // and the swap with row 9 is ignored.
    t.SwapRows(0, 3);
    t.SwapRows(0, 9);
    QCOMPARE(t.ColumnTexts(0), (QStringList{u"0.2"_s, QString(), u"0.1"_s, u"0.0"_s, QString()}));
    QCOMPARE(t.ColumnTexts(1), (QStringList{u"1.2"_s, QString(), u"1.1"_s, u"1.0"_s, QString()}));
}

void TestGridTable::findInColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // Column 1: "Naziv" (title), "ana", "Ana", "", "Ana"; the current row starts at 4.
    QTest::newRow("first of two equal cells") << u"Ana"_s << 2;
    QTest::newRow("case-sensitive") << u"ana"_s << 1;
    QTest::newRow("header row searched") << u"Naziv"_s << 0;
    QTest::newRow("whole cell only") << u"An"_s << -1;
    QTest::newRow("no case folding") << u"ANA"_s << -1;
    // Row 3 is empty, yet an empty search text still finds nothing.
    QTest::newRow("empty text never matches an empty cell") << QString() << -1;
}

void TestGridTable::findInColumn()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    // Two columns, five rows, one header row and one header column; the header row is still
    // searched.
    GridTable t(2, 5, 1, 1);
    const QStringList column{u"Naziv"_s, u"ana"_s, u"Ana"_s, QString(), u"Ana"_s};
    for (int r = 0; r < column.size(); ++r)
        t.setCell(1, r, column.at(r));
    t.SelectRow(4);

    QCOMPARE(t.FindInColumn(1, text), expected);
    // A match moves the current row to it; a miss leaves it at 4.
    QCOMPARE(t.currentRow(), expected < 0 ? 4 : expected);
}

void TestGridTable::maxInColumn_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("r0");
    QTest::addColumn<int>("r1");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("error");

    const QString noFloat = u"Cell does not contain a float value"_s;
    // "1.234,50" reads with a dot grouping thousands and a comma before decimals, giving 1234.5,
    // which beats 999.99 and 12.
    QTest::newRow("display amounts") << QStringList{u"12"_s, u"1.234,50"_s, u"999,99"_s} << 0 << 2 << 1234.5
                                     << QString();
    // An empty cell reads as 0, so it beats -3.
    QTest::newRow("empty cell counts as 0") << QStringList{u"-3"_s, QString()} << 0 << 1 << 0.0 << QString();
    QTest::newRow("all negative") << QStringList{u"-5"_s, u"-2"_s} << 0 << 1 << -2.0 << QString();
    // r0 and r1 are both included: rows 1 to 1 hold only 3.
    QTest::newRow("only the given rows") << QStringList{u"7"_s, u"3"_s, u"9"_s} << 1 << 1 << 3.0 << QString();
    // An end row past the table is clipped to its last row.
    QTest::newRow("range past the end") << QStringList{u"4"_s} << 0 << 5 << 4.0 << QString();
    // Non-numeric text throws AppError with this message instead of giving a value.
    QTest::newRow("text fails") << QStringList{u"1"_s, u"abc"_s} << 0 << 1 << 0.0 << noFloat;
}

void TestGridTable::maxInColumn()
{
    QFETCH(QStringList, cells);
    QFETCH(int, r0);
    QFETCH(int, r1);
    QFETCH(double, expected);
    QFETCH(QString, error);

    GridTable t(1, int(cells.size()));
    for (int r = 0; r < cells.size(); ++r)
        t.setCell(0, r, cells.at(r));
    // A case expecting an error fails if MaxInColumn returns; a thrown AppError is checked by its
    // message.
    try {
        QCOMPARE(t.MaxInColumn(0, r0, r1), expected);
        QVERIFY2(error.isEmpty(), "expected an error");
    } catch (const AppError& e) {
        QCOMPARE(e.text(), error);
    }
}

void TestGridTable::numberRowsAndColumnTexts()
{
    GridTable sheet(3, 4, 1, 1);
    sheet.setCell(0, 0, u"Red. broj"_s);
    // Text placed in column 0, row 2, shows that NumberRows overwrites what is already there.
    sheet.setCell(0, 2, u"stari"_s);
    // The header row keeps its title and rows 1 to 3 get "1" to "3"; other columns stay untouched.
    sheet.NumberRows(0);
    QCOMPARE(sheet.ColumnTexts(0), (QStringList{u"Red. broj"_s, u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(sheet.ColumnTexts(2), QStringList(4, QString()));
}

void TestGridTable::sortRowsNumeric()
{
    // One header row; column 1 records each row's starting index so the final order can be read
    // off.
    GridTable t(2, 6, 1);
    const QStringList keys{u"Iznos"_s, u"10,00"_s, u"2"_s, QString(), u"2,00"_s, u"-1"_s};
    for (int r = 0; r < keys.size(); ++r) {
        t.setCell(0, r, keys.at(r));
        t.setCell(1, r, QString::number(r));
    }
    // Below the header, keys read as 10, 2, 0, 2 and -1 sort ascending to rows 5, 3, 2, 4 and 1,
    // and equal keys keep their order.
    t.SortRowsNumeric(0);
    // Header in place; "2" and "2,00" keep their order; the empty cell sorts as 0.
    QCOMPARE(t.ColumnTexts(1), (QStringList{u"0"_s, u"5"_s, u"3"_s, u"2"_s, u"4"_s, u"1"_s}));
}

void TestGridTable::sortRowsNumericRefusesText()
{
    GridTable t(2, 3);
    fillAddresses(t);
    t.setCell(0, 0, u"3"_s);
    t.setCell(0, 1, u"1"_s);
    t.setCell(0, 2, u"x"_s);
    const QString before = dumpTable(t);
    // The text "x" in the key column makes the sort throw AppError.
    QVERIFY_THROWS_EXCEPTION(AppError, t.SortRowsNumeric(0));
    // The dump taken before must still match, so nothing is moved before the refusal.
    QCOMPARE(dumpTable(t), before);
}

void TestGridTable::listenersHearEachChangeOnce()
{
    GridTable t(3, 2);
    int calls = 0;
    // The returned id is what removeListener takes later.
    const int id = t.addListener([&calls] { ++calls; });
    // Resets the counter, runs one operation and returns how many notifications it caused.
    const auto callsFor = [&](auto&& operation) {
        calls = 0;
        operation();
        return calls;
    };

    QCOMPARE(callsFor([&] { t.setCell(0, 0, u"a"_s); }), 1);
    // Writing the text the cell already has is not a change, so no notification follows.
    QCOMPARE(callsFor([&] { t.setCell(0, 0, u"a"_s); }), 0);
    // A write outside the grid changes nothing and notifies no one.
    QCOMPARE(callsFor([&] { t.setCell(9, 9, u"a"_s); }), 0);
    QCOMPARE(callsFor([&] { t.SelectRow(1); }), 1);
    QCOMPARE(callsFor([&] { t.AppendRow(); }), 1);
    QCOMPARE(callsFor([&] { t.ResetRows(1); }), 1);
    // Replacing the whole table by unpacking is expected to notify once, not once per cell.
    QCOMPARE(callsFor([&] { UnpackTable(u"3/3\\a|b|c\\d|e|f\\"_s, t); }), 1);
    // Nested Batch objects hold back notifications until the outer one ends, so two edits cause
    // one call.
    QCOMPARE(callsFor([&] {
                 GridTable::Batch outer(t);
                 GridTable::Batch inner(t);
                 t.setCell(0, 0, u"x"_s);
                 t.setCell(1, 0, u"y"_s);
             }),
             1);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.txt"_s);
    t.SaveToTableFile(path);
    // Saving a second time leaves the table as it is and notifies no one.
    QCOMPARE(callsFor([&] { t.SaveToTableFile(path); }), 0);
    t.ResetRows(1);
    // Loading after a reset changes the table once; loading the same file again changes nothing.
    QCOMPARE(callsFor([&] { t.LoadFromTableFile(path); }), 1);
    QCOMPARE(callsFor([&] { t.LoadFromTableFile(path); }), 0);

    // After the listener is removed, edits still advance the revision even though no calls arrive.
    const quint64 revision = t.revision();
    t.removeListener(id);
    QCOMPARE(callsFor([&] { t.setCell(0, 0, u"z"_s); }), 0);
    QVERIFY(t.revision() > revision);
}

void TestGridTable::copiesLeaveListenersBehind()
{
    GridTable observed(2, 2);
    int calls = 0;
    observed.addListener([&calls] { ++calls; });
    observed.setCell(0, 0, u"a"_s);

    // A copy does not take the listener with it, so editing the copy leaves the count at 1 and the
    // original unchanged.
    GridTable copy = observed;
    copy.setCell(1, 1, u"b"_s);
    QCOMPARE(calls, 1);
    QCOMPARE(observed.cell(1, 1), QString());

    // Assigning into the observed table keeps its own listener, which hears the assignment as one
    // change.
    observed = copy;
    QCOMPARE(calls, 2);
    QCOMPARE(dumpTable(observed), u"2x2;0,0=a;1,1=b"_s);
}

// Returns the qExec result, which main adds to the other suites' results.
int runGridTableTests(int argc, char** argv)
{
    TestGridTable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridtable.moc"
