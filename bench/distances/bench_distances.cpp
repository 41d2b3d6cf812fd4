// Times the distances window's work on large tables, each beside a raw pass over the same
// bytes in the same run: importing a 300 x 300 workbook (.xlsx) beside reading and unpacking
// it and writing its table (encode + write + fsync + rename), looking up 10,000 random pairs
// of places across the seven tables beside a scan of the same cells, and opening the window
// with all seven loaded (the model alone and the real window, offscreen) beside read + decode
// + line split of the seven files. Every timed action is checked afterwards.

#include "Baselines.h"
#include "BenchRun.h"
#include "BookGenerator.h"
#include "Checks.h"
#include "Summary.h"
#include "WindowRun.h"
#include "base/TextForms.h"
#include "distances/DistanceImport.h"
#include "distances/DistanceTables.h"
#include "distances/DistancesWindowModel.h"
#include "storage/GridTable.h"
#include "storage/TableFile.h"
#include "ui/distances/DistancesWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::bench;

namespace {

constexpr int kPlaces = 300;
constexpr int kRuns = 5;

QString place(int i)
{
    return u"Mjesto "_s + QString::number(i + 1);
}

// "A1", "B1" ... "KO301": a cell's reference, as spreadsheet programs write it.
QByteArray reference(int c, int r)
{
    QByteArray letters;
    for (int n = c + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(char('A' + (n - 1) % 26));
    return letters + QByteArray::number(r + 1);
}

// The matrix as a spreadsheet program stores it: names as shared strings, distances as numbers.
QByteArray workbook()
{
    QByteArray strings =
        R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (int i = 0; i < kPlaces; ++i)
        strings += "<si><t>" + place(i).toUtf8() + "</t></si>";
    strings += "</sst>";
    QByteArray sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    QRandomGenerator rng(7);
    for (int r = 0; r <= kPlaces; ++r) {
        sheet += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c <= kPlaces; ++c) {
            if (r == 0 && c == 0)
                continue;
            // The corner is left out: the references place the cells.
            const QByteArray at = "<c r=\"" + reference(c, r) + "\"";
            if (r == 0 || c == 0)
                sheet += at + " t=\"s\"><v>" + QByteArray::number((r == 0 ? c : r) - 1) + "</v></c>";
            else
                sheet += at + "><v>" + QByteArray::number(rng.bounded(20, 30000) / 10.0) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";

    QByteArray zipBytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] :
         {std::pair{"xl/sharedStrings.xml", &strings}, std::pair{"xl/worksheets/sheet1.xml", &sheet}})
        zip_file_add(zip, name, zip_source_buffer(zip, bytes->constData(), zip_uint64_t(bytes->size()), 0),
                     0);
    if (zip_close(zip) != 0)
        qFatal("workbook not written");
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    zipBytes.resize(qsizetype(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, zipBytes.data(), zip_uint64_t(zipBytes.size()));
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return zipBytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("raw read failed");
    return file.readAll();
}

// Unpacks every part of a zip held in memory: the floor of any workbook reader.
qint64 unpack(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_t* zip = zip_open_from_source(
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error), ZIP_RDONLY,
        &error);
    qint64 total = 0;
    std::vector<char> buffer(1 << 16);
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        for (zip_int64_t n; (n = zip_fread(file, buffer.data(), buffer.size())) > 0;)
            total += n;
        zip_fclose(file);
    }
    zip_discard(zip);
    zip_error_fini(&error);
    return total;
}

void requireTablesLoaded(DistancesWindowModel& u)
{
    for (const DistanceTableSpec& spec : distanceTableSpecs()) {
        const GridTable& t = u.table(spec.base());
        require(t.rowCount() == kPlaces + 1 && t.colCount() == kPlaces + 1,
                "a distance table was not loaded");
    }
}

// The distance the window shows for two places of a table, as read from the cell itself.
QString expectedDistance(const GridTable& g, const QString& from, const QString& to)
{
    int a = -1, b = -1;
    for (int r = 0; r < g.rowCount() && a < 0; ++r)
        if (g.cell(0, r) == from)
            a = r;
    for (int c = 0; c < g.colCount() && b < 0; ++c)
        if (g.cell(c, 0) == to)
            b = c;
    require(a > 0 && b > 0, "a place is missing from its table");
    return TextForms::formatNumber(TextForms::parseNumber(g.cell(b, a)), 1, true);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString source = root + u"/xlsx/"_s;
    const QString tables = root + u"/KVA_PUT/Tablice/"_s;
    QDir().mkpath(source);
    generateSubject(root);
    const QByteArray xlsx = workbook();
    writeRaw(source + u"eu.xlsx"_s, xlsx);

    // Import: the workbook read and the table file saved; its baseline reads and unpacks the
    // workbook and saves the same table text.
    const auto import = [&] {
        const DistanceImportResult result = importDistanceTables(source, tables);
        require(result.imported == 1 && result.failed == 0, "the workbook was not imported");
    };
    import();
    const QList<QString> tableText = readDecodeSplit({tables + u"eu.txt"_s});
    const Pair imported = medianPair(
        kRuns, import,
        [&] {
            unpack(readAll(source + u"eu.xlsx"_s));
            encodeWriteSyncRename(tableText, {root + u"/raw.txt"_s});
        },
        [&] { QFile::remove(tables + u"eu.txt"_s); },
        [&] { require(storedRows(tables + u"eu.txt"_s) == kPlaces + 1, "the table file was not written"); });

    // The same matrix as all seven tables.
    QStringList sevenFiles;
    for (const DistanceTableSpec& spec : distanceTableSpecs()) {
        sevenFiles << tables + spec.file();
        if (spec.file() != u"eu.txt")
            QFile::copy(tables + u"eu.txt"_s, sevenFiles.constLast());
    }
    const auto readSeven = [&] { readDecodeSplit(sevenFiles); };

    // Opening: a started program each time (untimed), then only the window's first opening.
    std::unique_ptr<BenchRun> run;
    const Pair modelOpen = medianPair(
        kRuns, [&] { run->app.udaljenosti(); }, readSeven,
        [&] {
            run.reset();
            run = std::make_unique<BenchRun>(root);
        },
        [&] {
            require(run->messages() == 0, "the program showed a message");
            requireTablesLoaded(run->app.udaljenosti());
        });
    run.reset();
    std::unique_ptr<WindowRun> win;
    std::unique_ptr<DistancesWindow> window;
    const Pair windowOpen = medianPair(
        kRuns,
        [&] {
            // As the main window's seam opens it (fcShapeBtn31: page 0).
            window = std::make_unique<DistancesWindow>(win->run.app);
            window->open(0);
            WindowRun::settle();
        },
        readSeven,
        [&] {
            window.reset();
            win.reset();
            win = std::make_unique<WindowRun>(root);
        },
        [&] {
            require(window->isVisible() && win->run.messages() == 0, "the window did not open");
            requireTablesLoaded(win->run.app.udaljenosti());
        });
    window.reset();
    win.reset();

    // Look-ups: two places chosen in a random table, the distance shown.
    BenchRun lookups(root);
    DistancesWindowModel& u = lookups.app.udaljenosti();
    constexpr int kLookups = 10000;
    QRandomGenerator rng(11);
    struct Pick {
        QString base, fromList, toList, field, from, to;
    };
    std::vector<Pick> picks;
    for (int i = 0; i < kLookups; ++i) {
        const auto spec = distanceTableSpecs()[rng.bounded(int(distanceTableSpecs().size()))];
        picks.push_back({spec.base(), spec.fromList(), spec.toList(), spec.field(),
                         place(rng.bounded(kPlaces)), place(rng.bounded(kPlaces))});
    }
    const double lookup = onceMs([&] {
                              for (const Pick& p : picks) {
                                  u.choose(p.fromList, p.from);
                                  u.choose(p.toList, p.to);
                              }
                          }) /
                          kLookups;
    // The raw floor: the same cells found by scanning the tables' first column and row.
    qint64 found = 0;
    const double rawLookup = onceMs([&] {
                                 for (const Pick& p : picks)
                                     found += expectedDistance(u.table(p.base), p.from, p.to).size();
                             }) /
                             kLookups;
    require(found > 0, "no distance found");
    // Checked apart, so that the check is not timed: each pick shows the distance of its cell.
    for (int i = 0; i < 500; ++i) {
        const Pick& p = picks[size_t(i)];
        u.choose(p.fromList, p.from);
        u.choose(p.toList, p.to);
        require(u.text(p.field) == expectedDistance(u.table(p.base), p.from, p.to), "a wrong distance shown");
    }
    require(lookups.messages() == 0, "the program showed a message");

    std::printf("distance tables of %d x %d places (%.1f MB workbook, %.1f MB table file)\n", kPlaces,
                kPlaces, double(xlsx.size()) / 1e6, double(QFileInfo(tables + u"eu.txt"_s).size()) / 1e6);
    const QString readDecode = u"read + decode + split of the seven files"_s;
    reportAbsolute(u"Udaljenosti: import a 300x300 .xlsx"_s, imported.action, 1000,
                   u"read + unzip + encode + write + fsync + rename"_s, imported.baseline);
    reportAbsolute(u"Udaljenosti: look-up of a pair (two places chosen)"_s, lookup, 0.1,
                   u"scan of the same cells"_s, rawLookup);
    reportAbsolute(u"Udaljenosti: open with seven 300x300 tables, model"_s, modelOpen.action, 150, readDecode,
                   modelOpen.baseline);
    reportAbsolute(u"Udaljenosti: open with seven 300x300 tables, real window"_s, windowOpen.action, 150,
                   readDecode, windowOpen.baseline);
    return 0;
}
