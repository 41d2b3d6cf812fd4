// The seven distance tables: loading (the user's folder first), the look-up of two places,
// and the import of workbooks (.xlsx, .ods, .csv) made here with the zip library.
#include "DistancesBook.h"
#include "ErrorText.h"
#include "TestFiles.h"
#include "distances/DistanceImport.h"
#include "distances/DistanceTables.h"
#include "distances/WorkbookReader.h"

#include <QProcess>
#include <QTest>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Builds a GridTable from ragged rows: the width is the longest row and the height is the row
// count. Shorter rows leave their trailing cells unset. For example, kMotorway's four rows of five
// become a 5 x 4 grid.
GridTable tableOf(const QList<QStringList>& rows)
{
    int cols = 0;
    for (const QStringList& row : rows)
        cols = std::max(cols, int(row.size()));
    // The GridTable constructor and setCell take the column first and the row second, which is the
    // reverse of rows[r][c].
    GridTable t(cols, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t.setCell(c, r, rows[r][c]);
    return t;
}

// Does the inverse of tableOf through rowTexts, so a reader's GridTable can be compared with a
// QList<QStringList> such as kImported.
QList<QStringList> rowsOf(const GridTable& t)
{
    QList<QStringList> rows;
    for (int r = 0; r < t.rowCount(); ++r)
        rows << t.rowTexts(r);
    return rows;
}

// An asymmetric matrix: Split 2 stands left of Split, Rijeka to Zagreb is missing.
const QList<QStringList> kMotorway = {
    {u""_s, u"Zagreb"_s, u"Split 2"_s, u"Split"_s, u"Rijeka (luka)"_s},
    {u"Zagreb"_s, u""_s, u"412"_s, u"409,5"_s, u"164"_s},
    {u"Rijeka"_s, u""_s, u"350"_s, u"345"_s, u""_s},
    {u"Karlovac"_s, u"56"_s, u"1.356,25"_s, u"x"_s, u"110"_s},
};

// Writes a zip archive at path holding the named parts, replacing any existing file, so tests can
// build .xlsx and .ods packages byte by byte.
void writeZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& parts)
{
    int error = 0;
    zip_t* zip = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(zip);
    for (const auto& [name, bytes] : parts) {
        // A freep of 0 tells libzip not to free the buffer. The bytes stay owned by parts, which
        // outlives zip_close, where libzip actually reads the sources.
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // ZIP_FL_OVERWRITE lets a later part of the same name replace an earlier one instead of
        // failing the add.
        QVERIFY(zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) >= 0);
    }
    // The archive is written only here, so an error in any added source surfaces as a nonzero
    // return from zip_close.
    QCOMPARE(zip_close(zip), 0);
}

// A small workbook as a spreadsheet program writes it: shared strings, numbers, an inline
// string, an empty first row and column (the used range starts at B2), the sheet found
// through the workbook's relations.
void writeXlsx(const QString& path)
{
    // The workbook's single sheet points to relation rId7 instead of a default name, so the reader
    // must resolve it through the .rels part.
    const QByteArray book =
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Udaljenosti" sheetId="1" r:id="rId7"/></sheets></workbook>)";
    // The relation targets worksheets/prvi.xml relative to xl/. A reader that assumed
    // xl/worksheets/sheet1.xml would not find the sheet.
    const QByteArray rels =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/prvi.xml"/></Relationships>)";
    // Shared strings with index 0 "km", 1 "Zagreb" and 2 a rich-text entry split into two runs,
    // which the reader must join into one cell text.
    const QByteArray strings =
        R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>km</t></si><si><t>Zagreb</t></si><si><r><t>Vara</t></r><r><t>ždin</t></r></si></sst>)";
    // Cells start at B2, so the empty row 1 and column A must be trimmed to give 3 x 3. D3's long
    // binary float must come out as "87,4", and D4 is a formula string cell with t="str".
    const QByteArray sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="2"><c r="B2" t="s"><v>0</v></c><c r="C2" t="s"><v>1</v></c><c r="D2" t="inlineStr"><is><t>Čakovec</t></is></c></row>)"
        R"(<row r="3"><c r="B3" t="s"><v>1</v></c><c r="C3"><v>0</v></c><c r="D3"><v>87.400000000000006</v></c></row>)"
        R"(<row r="4"><c r="B4" t="s"><v>2</v></c><c r="C4"><v>81</v></c><c r="D4" t="str"><v>n/a</v></c></row>)"
        R"(</sheetData></worksheet>)";
    // The content-types part is a bare element; the expected results require nothing more from it.
    writeZip(path, {{"[Content_Types].xml", "<Types/>"},
                    {"xl/workbook.xml", book},
                    {"xl/_rels/workbook.xml.rels", rels},
                    {"xl/sharedStrings.xml", strings},
                    {"xl/worksheets/prvi.xml", sheet}});
}

// The same table as an OpenDocument spreadsheet, with repeated and trailing empty cells and rows.
void writeOds(const QString& path)
{
    // The first row is 1024 empty cells and every row has a leading empty cell. The filled rows
    // end with a run of 1020 empty cells and the sheet ends with 1048571 repeated empty rows, all
    // of which the reader must drop without expanding. "Varaždin" arrives split by a text:span.
    const QByteArray content =
        R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table table:name="List1">)"
        R"(<table:table-row table:number-rows-repeated="1"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
        R"(<table:table-row><table:table-cell/><table:table-cell><text:p>km</text:p></table:table-cell><table:table-cell><text:p>Zagreb</text:p></table:table-cell><table:table-cell><text:p>Čakovec</text:p></table:table-cell><table:table-cell table:number-columns-repeated="1020"/></table:table-row>)"
        R"(<table:table-row><table:table-cell/><table:table-cell><text:p>Zagreb</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="0"><text:p>0</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="87.4"><text:p>87,4</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row><table:table-cell/><table:table-cell><text:p>Vara<text:span>ždin</text:span></text:p></table:table-cell><table:table-cell office:value-type="float" office:value="81"><text:p>81</text:p></table:table-cell><table:table-cell><text:p>n/a</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="1048571"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
        R"(</table:table></office:spreadsheet></office:body></office:document-content>)";
    // The mimetype part is added as a spreadsheet package would have it. workbookLimits shows the
    // reader also accepts an archive holding only content.xml.
    writeZip(path,
             {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

// The expected result of reading every workbook built above: three rows by three columns, with
// numbers kept in the decimal-comma text form.
const QList<QStringList> kImported = {
    {u"km"_s, u"Zagreb"_s, u"Čakovec"_s},
    {u"Zagreb"_s, u"0"_s, u"87,4"_s},
    {u"Varaždin"_s, u"81"_s, u"n/a"_s},
};

} // namespace

// Qt Test cases for distance tables: the look-up in the window, loading order and error handling,
// workbook reading and its size limits, import through the function, the window and the command
// line, and the route page.
class DistanceTablesTest : public QObject {
    Q_OBJECT
private slots:
    void lookUp_data();
    void lookUp();
    void tablesAreIndependentAndUserFirst();
    void unreadableTableLeavesWindowWorking();
    void readsWorkbooks();
    void refusesBadWorkbooks_data();
    void refusesBadWorkbooks();
    void workbookLimits_data();
    void workbookLimits();
    void importReportsPerFileAndKeepsOldTable();
    void importFromWindowReloads();
    void importFromCommandLine();
    void routePageFuelAndTransfers();
};

// Each row names the departure, the destination and the text expected in the result field for the
// kMotorway table.
void DistanceTablesTest::lookUp_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("shown");
    QTest::newRow("only departure") << u"Zagreb"_s << QString() << u"0,0"_s;
    QTest::newRow("distance") << u"Zagreb"_s << u"Split"_s << u"409,5"_s;
    QTest::newRow("Split 2 is another place") << u"Rijeka"_s << u"Split 2"_s << u"350,0"_s;
    QTest::newRow("header with more words") << u"Zagreb"_s << u"Rijeka (luka)"_s << u"164,0"_s;
    // 1.356,25 is shown with one decimal as 1.356,3, keeping the thousands dot and rounding the
    // final 25 up.
    QTest::newRow("thousands") << u"Karlovac"_s << u"Split 2"_s << u"1.356,3"_s;
    // Rijeka's row has an empty cell under Zagreb. The answer stays empty rather than being read
    // from the Zagreb row.
    QTest::newRow("empty cell, mirror not used") << u"Rijeka"_s << u"Zagreb"_s << QString();
    QTest::newRow("no number") << u"Karlovac"_s << u"Split"_s << QString();
    // An empty departure, the corner cell's header, gives the same 0,0 shown before any choice.
    QTest::newRow("corner as departure") << QString() << u"Zagreb"_s << u"0,0"_s;
}

void DistanceTablesTest::lookUp()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, shown);
    test::DistancesBook b;
    // The table has to be on disk before b.u() is first called, because the look-up lists below
    // are already filled when the window is fetched.
    b.tmp.write(u"Tablice/zagreb_rijeka_split.txt"_s, encodeTableFile(tableOf(kMotorway)));
    auto& u = b.u();
    // The departure list is the row headers sorted, with an empty entry first. Karlovac, Rijeka
    // and Zagreb give four items.
    QCOMPARE(u.items(u"zagreb_rijeka_split_od"),
             (QStringList{u""_s, u"Karlovac"_s, u"Rijeka"_s, u"Zagreb"_s}));
    // Destinations are the five column headers including the empty corner. "Split 2" and "Rijeka
    // (luka)" each count as separate places.
    QCOMPARE(u.items(u"zagreb_rijeka_split_do").size(), 5);
    QCOMPARE(u.text(u"ce_zagreb_rijeka_split"), u"0,0"_s);
    u.choose(u"zagreb_rijeka_split_od", from);
    u.choose(u"zagreb_rijeka_split_do", to);
    QCOMPARE(u.text(u"ce_zagreb_rijeka_split"), shown);
    // No row may raise a dialog, including the empty and non-numeric cells.
    QCOMPARE(b.tmp.dialogs.messages, QStringList());
}

void DistanceTablesTest::tablesAreIndependentAndUserFirst()
{
    test::DistancesBook b;
    // The same Zagreb-to-Beč pair appears in two tables with different values (370 and 1), so each
    // table must answer only from its own file.
    b.tmp.write(u"Tablice/eu.txt"_s, encodeTableFile(tableOf({{u""_s, u"Beč"_s}, {u"Zagreb"_s, u"370"_s}})));
    b.tmp.write(u"Tablice/hrv_slo_bih.txt"_s,
                encodeTableFile(tableOf({{u""_s, u"Beč"_s}, {u"Zagreb"_s, u"1"_s}})));
    // The user's own table of the same name wins over the one beside the program.
    b.tmp.write(u"KVA_PUT/Tablice/hrv_slo_bih.txt"_s,
                encodeTableFile(tableOf({{u""_s, u"Sarajevo"_s}, {u"Zagreb"_s, u"395"_s}})));
    auto& u = b.u();
    // The window names for a table come from its file name: name_od, name_do and ce_name.
    u.choose(u"eu_od", u"Zagreb"_s);
    u.choose(u"eu_do", u"Beč"_s);
    u.choose(u"hrv_slo_bih_od", u"Zagreb"_s);
    u.choose(u"hrv_slo_bih_do", u"Sarajevo"_s);
    QCOMPARE(u.text(u"ce_eu"), u"370,0"_s);
    // The result of 395 proves the user's file replaced the program's copy completely, since only
    // the user's copy has Sarajevo.
    QCOMPARE(u.text(u"ce_hrv_slo_bih"), u"395,0"_s);
    // The page names the tables still missing and how to bring them in.
    QVERIFY(u.isVisible(u"lb_tablice_info"));
    const QString info = u.text(u"lb_tablice_info");
    // istarski_ipsilon.txt was never written, so it must be listed. eu.txt was loaded and must not
    // be.
    QVERIFY(info.contains(u"istarski_ipsilon.txt"_s) && !info.contains(u"eu.txt"_s));
    QVERIFY(info.contains(b.tmp.dataFolder() + u"Tablice/"_s));
    QVERIFY(info.contains(u"\"Uvezi tablice ...\""_s));
}

void DistanceTablesTest::unreadableTableLeavesWindowWorking()
{
    test::DistancesBook b;
    // A file that does not decode as a table must produce one dialog while the other tables and
    // pages still load.
    b.tmp.write(u"Tablice/eu.txt"_s, "nije tablica\r\n");
    b.tmp.write(u"Tablice/zagreb_macelj.txt"_s,
                encodeTableFile(tableOf({{u""_s, u"Krapina"_s}, {u"Zagreb"_s, u"45"_s}})));
    auto& u = b.u();
    // Exactly one message confirms that the bad file is reported once and that loading goes on
    // instead of stopping at the first failure.
    QCOMPARE(b.tmp.dialogs.messages.size(), 1);
    QVERIFY(b.tmp.dialogs.messages.first().contains(b.tmp.tablesFolder() + u"eu.txt"_s));
    u.choose(u"zagreb_macelj_od", u"Zagreb"_s);
    u.choose(u"zagreb_macelj_do", u"Krapina"_s);
    QCOMPARE(u.text(u"ce_zagreb_macelj"), u"45,0"_s);
    // The per-diem grid and the country list come from other data. Checking them shows the rest of
    // the window was set up after the table error.
    QCOMPARE(u.table(u"sg_dnevnice").cell(1, 1), u"Hrvatska"_s);
    QCOMPARE(u.items(u"cb_zemlje_u").size(), 2);
}

void DistanceTablesTest::readsWorkbooks()
{
    QTemporaryDir dir;
    writeXlsx(dir.filePath(u"a.xlsx"_s));
    writeOds(dir.filePath(u"a.ods"_s));
    // The two CSV files differ in separator, quoting, line ends and how the non-ASCII letters are
    // written as bytes. a.csv ends with a blank line and b.csv starts with a three-byte prefix,
    // yet both must read as kImported.
    test::writeFile(dir.filePath(u"a.csv"_s), "km;Zagreb;\"\xc8"
                                              "akovec\"\r\nZagreb;0;87,4\r\n"
                                              "Vara\x9e"
                                              "din;81;n/a\r\n\r\n");
    test::writeFile(dir.filePath(u"b.csv"_s), "\xef\xbb\xbfkm,Zagreb,\xc4\x8c"
                                              "akovec\nZagreb,0,\"87,4\"\n"
                                              "Vara\xc5\xbe"
                                              "din,81,\"n/a\"\n");
    // All four formats must give identical rows, so trimming, number text and letters agree across
    // the readers.
    for (const QString& name : {u"a.xlsx"_s, u"a.ods"_s, u"a.csv"_s, u"b.csv"_s})
        QCOMPARE(rowsOf(WorkbookReader::read(dir.filePath(name))), kImported);
}

void DistanceTablesTest::refusesBadWorkbooks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString notWorkbook = u"datoteka nije ispravna radna knjiga (zip s XML sadržajem)"_s;
    QTest::newRow("not a zip") << QByteArray("km;Zagreb\r\n") << notWorkbook;
    // The eight bytes begin like a zip entry header but end there, so the archive cannot be opened
    // and the same reason as for plain text is expected.
    QTest::newRow("truncated zip") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << notWorkbook;
}

// Each data row checks its own bytes, then repeats the two fixed cases below with the row's reason
// as prefix.
void DistanceTablesTest::refusesBadWorkbooks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    test::writeFile(dir.filePath(u"x.xlsx"_s), bytes);
    QCOMPARE(test::errorText([&] { WorkbookReader::read(dir.filePath(u"x.xlsx"_s)); }), reason);

    // A zip without a sheet, and a sheet that is no XML.
    writeZip(dir.filePath(u"y.xlsx"_s), {{"xl/other.xml", "<a/>"}});
    // With no workbook part to follow, the reader falls back to xl/worksheets/sheet1.xml and names
    // that part in the error.
    QCOMPARE(test::errorText([&] { WorkbookReader::read(dir.filePath(u"y.xlsx"_s)); }),
             reason + u": nema dijela xl/worksheets/sheet1.xml"_s);
    // Mismatched tags make content.xml unparseable, which is reported with the part's name after
    // the common reason.
    writeZip(dir.filePath(u"z.ods"_s), {{"content.xml", "<a><b></a>"}});
    QCOMPARE(test::errorText([&] { WorkbookReader::read(dir.filePath(u"z.ods"_s)); }),
             reason + u": dio content.xml nije ispravan XML"_s);
}

// Repeat counts and separators are checked before anything is copied: a file of a few hundred
// bytes must not make us allocate gigabytes, and empty runs to a sheet's end cost nothing.
void DistanceTablesTest::workbookLimits_data()
{
    // Each row supplies a file name whose extension picks the reader, the file's bytes, and the
    // expected "rows x columns" or error text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // an .ods's content.xml, or the .csv
    QTest::addColumn<QString>("outcome");  // "rows x columns" read, else the reason
    // The namespace prefixes are bound to short placeholder URIs rather than the real ones, and
    // the rows expecting a size show the reader accepts such documents.
    const auto ods = [](const QByteArray& rows) -> QByteArray {
        return R"(<d xmlns:table="t" xmlns:text="x"><table:table>)" + rows + "</table:table></d>";
    };
    const auto row = [](const QByteArray& attributes, const QByteArray& cells) -> QByteArray {
        return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
    };
    // The text defaults to "1", so cell({}) is a filled cell. Passing {} as text leaves out the
    // paragraph and gives an empty cell.
    const auto cell = [](const QByteArray& attributes, const QByteArray& text = "1") -> QByteArray {
        const QByteArray p = text.isEmpty() ? QByteArray() : QByteArray("<text:p>" + text + "</text:p>");
        return "<table:table-cell " + attributes + ">" + p + "</table:table-cell>";
    };
    const QString tooLarge = u"tablica je prevelika"_s;
    // The largest signed 64-bit value, so any arithmetic on a repeat count that adds to it or
    // multiplies it would overflow.
    const QByteArray huge = "9223372036854775807";
    QTest::newRow("cell repeated 300,000,000 times")
        << u"a.ods"_s << ods(row({}, cell(R"(table:number-columns-repeated="300000000")"))) << tooLarge;
    QTest::newRow("row repeated 300,000,000 times")
        << u"a.ods"_s << ods(row(R"(table:number-rows-repeated="300000000")", cell({}))) << tooLarge;
    // One filled cell per row, repeated 200000 times, exceeds the row limit.
    QTest::newRow("rows past the limit")
        << u"a.ods"_s << ods(row(R"(table:number-rows-repeated="200000")", cell({}))) << tooLarge;
    // 4001 rows of 1000 filled cells is 4,001,000 cells and must be refused.
    QTest::newRow("cells past the limit")
        << u"a.ods"_s
        << ods(row(R"(table:number-rows-repeated="4001")", cell(R"(table:number-columns-repeated="1000")")))
        << tooLarge;
    // A filled "1" placed after a run of the largest count would sit past any column limit, and
    // the check must not wrap around.
    QTest::newRow("filled cell behind an endless empty run")
        << u"a.ods"_s << ods(row({}, cell("table:number-columns-repeated=\"" + huge + "\"", {}) + cell({})))
        << tooLarge;
    // Only "km" is filled. Empty runs of the largest count across columns and rows are trailing,
    // so they must be discarded and give 1 x 1.
    QTest::newRow("endless empty runs at the end")
        << u"a.ods"_s
        << ods(row({}, cell({}, "km") + cell("table:number-columns-repeated=\"" + huge + "\"", {})) +
               row("table:number-rows-repeated=\"" + huge + "\"",
                   cell("table:number-columns-repeated=\"" + huge + "\"", {})))
        << u"1 x 1"_s;
    // Filled repeats are expanded: three rows of two "1" cells give 3 x 2.
    QTest::newRow("repeated filled cells")
        << u"a.ods"_s
        << ods(row(R"(table:number-rows-repeated="3")", cell(R"(table:number-columns-repeated="2")")))
        << u"3 x 2"_s;
    // The x falls in column 1001 after 1000 separators, which exceeds the column limit.
    QTest::newRow("csv, column past the limit")
        << u"a.csv"_s << QByteArray(QByteArray(1000, ';') + "x") << tooLarge;
    // The x falls on row 100001 after 100000 line ends, which exceeds the row limit.
    QTest::newRow("csv, row past the limit")
        << u"a.csv"_s << QByteArray(QByteArray(100000, '\n') + "x") << tooLarge;
    // Eight million empty fields and two million empty lines follow the only filled cell. Trailing
    // emptiness must not count toward the limits, so the result is 1 x 1.
    QTest::newRow("csv, millions of empty cells")
        << u"a.csv"_s << QByteArray("km" + QByteArray(8'000'000, ',') + "\n" + QByteArray(2'000'000, '\n'))
        << u"1 x 1"_s;
}

void DistanceTablesTest::workbookLimits()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // An .ods is wrapped in a zip holding only content.xml; any other name is written raw for the
    // CSV reader.
    if (name.endsWith(u".ods"_s))
        writeZip(path, {{"content.xml", bytes}});
    else
        test::writeFile(path, bytes);
    QString shown;
    // errorText yields the thrown message, or an empty string when the read succeeds and shown has
    // been set.
    const QString error = test::errorText([&] {
        const GridTable t = WorkbookReader::read(path);
        shown = QString::number(t.rowCount()) + u" x "_s + QString::number(t.colCount());
    });
    QCOMPARE(error.isEmpty() ? shown : error, outcome);
}

// Imports from a source folder holding good, broken and old-format files, then checks the report
// lines, the counts, the written files and that a failed import keeps the existing table.
void DistanceTablesTest::importReportsPerFileAndKeepsOldTable()
{
    QTemporaryDir source, target;
    writeXlsx(source.filePath(u"eu.xlsx"_s));
    // Both the name and the extension are upper-case here, and the report below expects the file
    // to be found and written as zagreb_macelj.txt.
    writeOds(source.filePath(u"Zagreb_Macelj.ODS"_s));
    test::writeFile(source.filePath(u"istarski_ipsilon.csv"_s), "km;Pula\r\nRovinj;35\r\n");
    test::writeFile(source.filePath(u"zagreb_lipovac.xlsx"_s), "no zip");
    test::writeFile(source.filePath(u"zagreb_gorican.xls"_s), "old");
    // A table already present for zagreb_lipovac, whose broken workbook must not replace it.
    const QString old = target.path() + u"/zagreb_lipovac.txt"_s;
    const QByteArray oldBytes = encodeTableFile(tableOf({{u""_s, u"Lipovac"_s}, {u"Zagreb"_s, u"300"_s}}));
    test::writeFile(old, oldBytes);

    const DistanceImportResult result = importDistanceTables(source.path(), target.path());
    // Imported are eu, istarski_ipsilon and zagreb_macelj. Failed are the .xls and the broken
    // .xlsx. The two tables with no source file are counted as neither.
    QCOMPARE(result.imported, 3);
    QCOMPARE(result.failed, 2);
    const QString to = target.path() + u'/';
    // The report has one line for each of the seven table names, in alphabetical order of the
    // table name regardless of the source file's case.
    QCOMPARE(
        result.report,
        (QStringList{
            u"eu.xlsx: uvezeno, redaka: 3, stupaca: 3, u "_s + to + u"eu.txt."_s,
            u"hrv_slo_bih: nije pronađena (hrv_slo_bih.xlsx, hrv_slo_bih.ods ili hrv_slo_bih.csv)."_s,
            u"istarski_ipsilon.csv: uvezeno, redaka: 2, stupaca: 2, u "_s + to + u"istarski_ipsilon.txt."_s,
            u"zagreb_gorican.xls: stari format .xls nije podržan; spremite radnu knjigu kao .xlsx ili .ods."_s,
            u"zagreb_lipovac.xlsx: nije uvezena (datoteka nije ispravna radna knjiga (zip s XML "
            u"sadržajem)); ostaje dosadašnja tablica."_s,
            u"Zagreb_Macelj.ODS: uvezeno, redaka: 3, stupaca: 3, u "_s + to + u"zagreb_macelj.txt."_s,
            u"zagreb_rijeka_split: nije pronađena (zagreb_rijeka_split.xlsx, zagreb_rijeka_split.ods "
            u"ili zagreb_rijeka_split.csv)."_s}));
    // The .xlsx and the .ods each produce the same bytes as encoding kImported directly.
    QCOMPARE(test::readFile(to + u"eu.txt"_s), encodeTableFile(tableOf(kImported)));
    // A literal byte line in the file pins the stored encoding, which the round-trip comparison
    // above would not notice changing on both sides.
    QVERIFY(test::readFile(to + u"eu.txt"_s)
                .contains("\r\n0,2,Vara\x9e"
                          "din\r\n"));
    QCOMPARE(test::readFile(to + u"zagreb_macelj.txt"_s), encodeTableFile(tableOf(kImported)));
    // The failed import left the earlier file byte for byte.
    QCOMPARE(test::readFile(old), oldBytes);
    // The folder holds eu, istarski_ipsilon, zagreb_macelj and the old zagreb_lipovac: four files,
    // so nothing temporary remains.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), 4); // no temporaries left
}

void DistanceTablesTest::importFromWindowReloads()
{
    test::DistancesBook b;
    QTemporaryDir source;
    writeXlsx(source.filePath(u"eu.xlsx"_s));
    auto& u = b.u();
    // Without an eu table the departure list is empty or holds only the blank entry.
    QVERIFY(u.items(u"eu_od").size() <= 1);
    // Imports into the user's table folder, reports the result in a dialog, and reloads, so the
    // new table answers in the same window.
    u.importTablesFrom(source.path());
    QVERIFY(b.tmp.dialogs.messages.last().startsWith(u"eu.xlsx: uvezeno, redaka: 3, stupaca: 3, u "_s +
                                                     b.tmp.dataFolder() + u"Tablice/eu.txt."_s));
    u.choose(u"eu_od", u"Zagreb"_s);
    u.choose(u"eu_do", u"Čakovec"_s);
    QCOMPARE(u.text(u"ce_eu"), u"87,4"_s);
    QCOMPARE(u.text(u"bt_uvezi_tablice"), u"Uvezi tablice ..."_s);
}

void DistanceTablesTest::importFromCommandLine()
{
    QTemporaryDir source, root;
    test::writeFile(source.filePath(u"istarski_ipsilon.csv"_s), "km;Pula\r\nRovinj;35\r\n");
    // Runs the program as a child process with the display variables removed, so the import path
    // must work with no display, and returns the exit code and standard output.
    const auto run = [&](const QString& folder) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(SELVANA_BINARY),
                      {u"--data-dir"_s, root.path(), u"--import-distances"_s, folder});
        // Waits at most 60 seconds. The exit code is read afterward whether or not the process
        // finished.
        process.waitForFinished(60000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    };
    // The program writes the import under the given data directory's KVA_PUT/Tablice folder and
    // prints the report line to standard output.
    const auto [status, output] = run(source.path());
    QCOMPARE(status, 0);
    const QString table = root.path() + u"/KVA_PUT/Tablice/istarski_ipsilon.txt"_s;
    QVERIFY(
        output.contains(u"istarski_ipsilon.csv: uvezeno, redaka: 2, stupaca: 2, u "_s + table + u".\n"_s));
    QCOMPARE(test::readFile(table), encodeTableFile(tableOf({{u"km"_s, u"Pula"_s}, {u"Rovinj"_s, u"35"_s}})));
    // A source folder that does not exist makes the program exit with status 1.
    QCOMPARE(run(source.path() + u"/nema"_s).first, 1);
}

// Checks the route page: fuel cost from the length and the price, a failed online price fetch that
// keeps the typed price, and the transfer of distance and toll into the travel-order window.
void DistanceTablesTest::routePageFuelAndTransfers()
{
    test::DistancesBook b;
    auto& u = b.u();
    QCOMPARE(u.text(u"ed_od_www"), u"Zagreb"_s);
    QCOMPARE(u.text(u"ed_do_www"), u"Split"_s);
    u.setText(u"ce_duljina_puta", u"400"_s);
    u.setText(u"ce_gorivo_kn_l", u"10"_s);
    // 400 km at 6,5 l/100 km is 26 l, and at 10 per litre that is 260,00.
    QCOMPARE(u.text(u"ce_benzin"), u"260,00"_s); // 6,5 l/100 km
    u.choose(u"cb_goriva", u"Eurodizel BS"_s);
    // Choosing a fuel type tries to fetch prices online. Here the fetch fails, a dialog reports
    // it, and the typed price stays, now shown with two decimals.
    QCOMPARE(b.tmp.dialogs.messages.last(), u"Cijene nisu uspješno preuzete s interneta."_s);
    QCOMPARE(u.text(u"ce_gorivo_kn_l"), u"10,00"_s);

    u.setText(u"ce_cestarina", u"227"_s);
    // After the two clicks the route length and the toll appear in the travel-order window, both
    // described by the start and end shown on the route page.
    u.click(u"Button2");
    u.click(u"Button3");
    QCOMPARE(b.w().text(u"ed_tr_prijevoz_5"), u"400,00"_s);
    QCOMPARE(b.w().text(u"ed_tr_prijevoz_1"), u"Zagreb-Split"_s);
    QCOMPARE(b.w().text(u"ed_tr_ostali_2"), u"227,00"_s);
    QCOMPARE(b.w().text(u"ed_tr_ostali_1"), u"cestarina: Zagreb-Split"_s);
}

} // namespace selvana

QTEST_GUILESS_MAIN(selvana::DistanceTablesTest)
#include "tst_distancetables.moc"
