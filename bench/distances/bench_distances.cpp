// Times the distances window's work on large tables, each beside a raw pass over the same
// bytes in the same run: importing a 300 x 300 workbook (.xlsx), looking up 10,000 random
// pairs of places across the seven tables, and opening the window with all seven loaded.

#include "BenchRun.h"
#include "BookGenerator.h"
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
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace selvana;
using bench::medianMs;

namespace {

constexpr int kPlaces = 300;

QString place(int i)
{
    return u"Mjesto "_s + QString::number(i + 1);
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
            if (r == 0 || c == 0)
                sheet += "<c t=\"s\"><v>" + QByteArray::number((r == 0 ? c : r) - 1) + "</v></c>";
            else
                sheet += "<c><v>" + QByteArray::number(rng.bounded(20, 30000) / 10.0) + "</v></c>";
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.path() + u"/xlsx/"_s;
    const QString tables = dir.path() + u"/KVA_PUT/Tablice/"_s;
    QDir().mkpath(source);
    const QByteArray xlsx = workbook();
    bench::writeRaw(source + u"eu.xlsx"_s, xlsx);

    // Import: the workbook read and the table file saved.
    const double import = medianMs(5, [&] {
        if (importDistanceTables(source, tables).imported != 1)
            qFatal("import failed");
    });
    const QByteArray table = readAll(tables + u"eu.txt"_s);
    const double rawImport = medianMs(5, [&] {
        unpack(readAll(source + u"eu.xlsx"_s));
        bench::writeRaw(dir.path() + u"/raw.txt"_s, table);
    });

    // The same matrix as all seven tables.
    for (const DistanceTableSpec& spec : distanceTableSpecs())
        QFile::copy(tables + u"eu.txt"_s, tables + spec.file());
    QByteArray allBytes;
    const double rawOpen = medianMs(5, [&] {
        allBytes.clear();
        for (const DistanceTableSpec& spec : distanceTableSpecs())
            allBytes += readAll(tables + spec.file());
    });
    const double modelOpen = medianMs(5, [&] {
        bench::BenchRun run(dir.path());
        run.app.udaljenosti();
    });
    double windowOpen = 0;
    {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            bench::BenchRun run(dir.path());
            QElapsedTimer t;
            t.start();
            DistancesWindow window(run.app);
            window.open(0);
            QApplication::processEvents();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        windowOpen = times[times.size() / 2];
    }

    // Look-ups: two places chosen in a random table, the distance shown.
    bench::BenchRun run(dir.path());
    DistancesWindowModel& u = run.app.udaljenosti();
    constexpr int kLookups = 10000;
    QRandomGenerator rng(11);
    struct Pick {
        QString base, fromList, toList, from, to;
    };
    std::vector<Pick> picks;
    for (int i = 0; i < kLookups; ++i) {
        const auto spec = distanceTableSpecs()[rng.bounded(int(distanceTableSpecs().size()))];
        picks.push_back({spec.base(), spec.fromList(), spec.toList(), place(rng.bounded(kPlaces)),
                         place(rng.bounded(kPlaces))});
    }
    QElapsedTimer t;
    t.start();
    for (const Pick& p : picks) {
        u.choose(p.fromList, p.from);
        u.choose(p.toList, p.to);
    }
    const double lookup = double(t.nsecsElapsed()) / 1e6 / kLookups;
    // The raw floor: the same cells found by scanning the tables' first column and row.
    t.restart();
    qint64 found = 0;
    for (const Pick& p : picks) {
        const GridTable& g = u.table(p.base);
        int a = -1, b = -1;
        for (int r = 0; r < g.rowCount() && a < 0; ++r)
            if (g.cell(0, r) == p.from)
                a = r;
        for (int c = 0; c < g.colCount() && b < 0; ++c)
            if (g.cell(c, 0) == p.to)
                b = c;
        found += g.cell(b, a).size();
    }
    const double rawLookup = double(t.nsecsElapsed()) / 1e6 / kLookups;

    std::printf("distance tables of %d x %d places (%.1f MB workbook, %.1f MB table file)\n", kPlaces,
                kPlaces, double(xlsx.size()) / 1e6, double(table.size()) / 1e6);
    std::printf(
        "import .xlsx: %.1f ms (raw read and unpack of the workbook and write of the table %.1f ms)\n",
        import, rawImport);
    std::printf("look-up of a pair: %.4f ms (raw scan of the same cells %.4f ms, %lld)\n", lookup, rawLookup,
                found > 0 ? 1LL : 0LL);
    std::printf(
        "open the window with seven tables: model %.1f ms, window %.1f ms (raw read of the seven files "
        "%.1f ms, %.1f MB)\n",
        modelOpen, windowOpen, rawOpen, double(allBytes.size()) / 1e6);
    return 0;
}
