// Times the "Loko-vožnja" window on a log of 20,000 drives over 50 vehicles: opening (load and
// lists), saving one drive, building each report kind and laying out the yearly report, each
// beside a raw read or write of the same bytes in the same run.

#include "BenchRun.h"
#include "BookGenerator.h"
#include "loko/LokoColumns.h"
#include "loko/LokoReportsPage.h"
#include "storage/GridTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace selvana;
using bench::medianMs;

namespace {

constexpr int kDrives = 20000;
constexpr int kVehicles = 50;

void writeData(const QString& root)
{
    QDir().mkpath(root + u"/KVA_PUT"_s);
    QDir().mkpath(root + u"/KVA_LOK"_s);
    GridTable subjects(9, 1);
    subjects.setCell(0, 0, u"100"_s);
    subjects.setCell(1, 0, u"Primjer d.o.o."_s);
    subjects.SaveToTableFile(root + u"/KVA_PUT/subjekti.txt"_s);
    GridTable vehicles(loko::VehicleColumnCount, kVehicles);
    for (int v = 0; v < kVehicles; ++v) {
        vehicles.setCell(0, v, QString::number(v + 1));
        vehicles.setCell(1, v, QString::number(100 + v));
        vehicles.setCell(2, v, u"Marka "_s + QString::number(v));
        vehicles.setCell(3, v, u"ZG-"_s + QString::number(1000 + v) + u"-AB"_s);
    }
    vehicles.SaveToTableFile(root + u"/KVA_LOK/100_vozila.vzl"_s);
    GridTable log(loko::DriveColumnCount, kDrives);
    for (int d = 0; d < kDrives; ++d) {
        const QStringList row{QString::number(d + 1),
                              QDate(2013, 1 + d % 12, 1 + d % 28).toString(u"dd.MM.yyyy"_s),
                              u"Djelatnik "_s + QString::number(d % 40),
                              u"12.345"_s, u"12.400"_s, u"55,00"_s, u"2,00"_s, u"110,00"_s, u"10,00"_s, u"120,00"_s,
                              u"Dostava dokumenata"_s, u"Zagreb - Sesvete"_s, u"08-10"_s,
                              QString::number(100 + d % kVehicles)};
        for (int c = 0; c < row.size(); ++c)
            log.setCell(c, d, row[c]);
    }
    log.SaveToTableFile(root + u"/KVA_LOK/100_2013_evd.txt"_s);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv); // the report engine measures with real fonts
    QTemporaryDir dir;
    writeData(dir.path());
    bench::BenchRun run(dir.path());
    Application& app = run.app;
    app.main().setValue(u"nl_1", 2013);
    LokoWindowModel& loko = app.loko();

    // Another year first, so that every opening really loads.
    const double open = medianMs(5, [&] {
        app.main().setValue(u"nl_1", 2014);
        loko.open();
        app.main().setValue(u"nl_1", 2013);
        loko.open();
    });
    const QString logFile = dir.path() + u"/KVA_LOK/100_2013_evd.txt"_s;
    QByteArray raw;
    const double rawRead = medianMs(5, [&] {
        QFile file(logFile);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("raw read failed");
        raw = file.readAll();
        (void)raw.split('\n');
    });
    loko.choose(u"cb_evidencija", loko.items(u"cb_evidencija").at(kDrives / 2));
    const double save = medianMs(5, [&] { loko.click(u"fcShapeBtn3"); });
    const double rawWrite = medianMs(5, [&] { bench::writeRaw(dir.path() + u"/raw.txt"_s, raw); });

    std::printf("Loko-vožnja, %d drives over %d vehicles (%.1f MB log)\n", kDrives, kVehicles, raw.size() / 1e6);
    std::printf("  open (2 x load + lists):  %8.1f ms   raw read + split: %.1f ms (x2 = %.1f)\n", open, rawRead,
                2 * rawRead);
    std::printf("  save one drive:           %8.1f ms   raw write + sync + rename: %.1f ms\n", save, rawWrite);
    loko.setValue(u"se_mjesec", 3);
    loko.setText(u"ed_djelatnik_izv", u"Djelatnik 7"_s);
    for (int kind = 1; kind <= 5; ++kind) {
        loko.click(QString(u"rg_opcije_"_s + QString::number(kind - 1)));
        const double build = medianMs(5, [&] { loko.click(u"Button1"); });
        std::printf("  report kind %d:            %8.1f ms   (%d rows)\n", kind, build,
                    loko.table(u"sg_izvjestaj").rowCount() - 1);
    }
    loko.click(u"rg_opcije_1");
    loko.click(u"Button1");
    int pages = 0;
    const double layout = medianMs(3, [&] { pages = int(loko.reports().pages().size()); });
    std::printf("  lay out yearly (kind 2):  %8.1f ms   (%d pages)\n", layout, pages);
    return 0;
}
