// Times the daily archive and a restore on a large data folder, each beside the zip and unzip
// tools doing the same work on the same folders in the same run: archiving against
// "zip -1 -r" (which neither syncs nor reads its archive back), restoring all books of the
// year against "unzip -o" of the same members.

#include "BenchRun.h"
#include "BookGenerator.h"
#include "maintenance/ArchiveRestore.h"
#include "maintenance/DailyArchive.h"
#include "maintenance/RestoreOption.h"
#include "storage/GridTable.h"
#include "storage/TableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace selvana;
using bench::medianMs;

namespace {

void writeTable(const QString& path, const GridTable& table)
{
    bench::writeRaw(path, encodeTableFile(table));
}

// Every lookup list with a few hundred records and a drive log of n drives with its vehicles
// and local-drive lists, beside the generated book.
void generateSideFiles(const QString& root, int drives)
{
    QRandomGenerator rng(7);
    const QStringList lists = {u"putnici"_s, u"zvanje"_s, u"zanimanja"_s, u"mjesta"_s, u"prijevoz"_s,
                               u"valute"_s,  u"rute"_s,   u"zemlje"_s,    u"vrste"_s};
    for (const QString& list : lists) {
        GridTable t(3, 300);
        for (int r = 0; r < t.rowCount(); ++r) {
            t.setCell(0, r, list + u' ' + QString::number(r));
            t.setCell(1, r, u"opis zapisa "_s + QString::number(rng.bounded(100000)));
            t.setCell(2, r, bench::amount(rng));
        }
        writeTable(root + u"/KVA_PUT/"_s + list + u".txt"_s, t);
    }
    const QString loko = root + u"/KVA_LOK/"_s;
    QDir().mkpath(loko);
    GridTable log(10, drives);
    for (int r = 0; r < drives; ++r) {
        const QStringList cells = {QString::number(r + 1),
                                   bench::date(rng),
                                   u"ZG-"_s + QString::number(1000 + r % 40),
                                   u"Djelatnik "_s + QString::number(r % 60),
                                   u"Zagreb - Velika Gorica - Zagreb"_s,
                                   u"posao "_s + QString::number(r % 25),
                                   QString::number(rng.bounded(5, 400)),
                                   u"3,00"_s,
                                   bench::amount(rng),
                                   u"08:00"_s};
        for (int c = 0; c < cells.size(); ++c)
            log.setCell(c, r, cells[c]);
    }
    writeTable(loko + u"100_2013_evd.txt"_s, log);
    GridTable vehicles(4, 40);
    for (int r = 0; r < 40; ++r) {
        vehicles.setCell(0, r, u"ZG-"_s + QString::number(1000 + r));
        vehicles.setCell(1, r, u"Vozilo "_s + QString::number(r));
    }
    writeTable(loko + u"100_vozila.vzl"_s, vehicles);
    for (const QString& list : {u"lok_djelatnici"_s, u"lok_poslovi"_s, u"lok_relacije"_s}) {
        GridTable t(2, 60);
        for (int r = 0; r < 60; ++r)
            t.setCell(0, r, list + u' ' + QString::number(r));
        writeTable(loko + list + u".txt"_s, t);
    }
}

void runTool(const QString& tool, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(tool));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qtApp(argc, argv);
    const QString zip = QStandardPaths::findExecutable(u"zip"_s);
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    if (zip.isEmpty() || unzip.isEmpty()) {
        std::fprintf(stderr,
                     "zip and unzip are needed for the baselines (scripts/bootstrap installs them)\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString root = dir.path();
    bench::generateBook(root, 10000);
    generateSideFiles(root, 20000);
    bench::BenchRun run(root);
    const Folders& folders = run.app.folders();
    const QString archive = folders.archiveFolder() + DailyArchive::fileName(3);
    QDir().mkpath(folders.archiveFolder());

    qint64 dataBytes = 0;
    int files = 0;
    for (const QString& folder : {folders.dataFolder(), folders.lokoFolder()}) {
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
            dataBytes += f.size();
            ++files;
        }
    }

    const double ours = medianMs(5, [&] {
        if (!DailyArchive::write(archive, {folders.dataFolder(), folders.lokoFolder()}))
            qFatal("archive failed");
    });
    const QString toolZip = root + u"/alat.zip"_s;
    const double tool = medianMs(5, [&] {
        QFile::remove(toolZip); // zip would otherwise update the old one
        runTool(zip, {u"-1"_s, u"-q"_s, u"-r"_s, toolZip, u"KVA_PUT"_s, u"KVA_LOK"_s}, root);
    });
    const double oursSize = double(QFileInfo(archive).size());
    const double toolSize = double(QFileInfo(toolZip).size());

    const RestoreOption& allBooks = RestoreOption::all().at(2);
    int restored = 0;
    const double restore = medianMs(5, [&] {
        restored =
            int(restoreFromArchive(archive, allBooks, u"100"_s, u"2013"_s, folders.dataFolder()).size());
    });
    const QString out = root + u"/raspakirano"_s;
    QDir().mkpath(out);
    const double toolRestore = medianMs(5, [&] {
        runTool(unzip, {u"-o"_s, u"-q"_s, archive, u"*_2013_*"_s, u"-x"_s, u"*_evd*"_s, u"-d"_s, out}, root);
    });
    MainWindowModel& w = run.app.main();
    w.setValue(u"nl_1", 2013);
    w.click(u"bt_otv_knj_nlg");
    const double page = medianMs(3, [&] {
        w.choose(u"cb_pst_arhiva", DailyArchive::weekdayName(3));
        w.click(u"rg_pst_arhiva_2");
        w.click(u"fcShapeBtn57");
    });

    std::printf("data: %d files, %.1f MB (10,000 orders, nine lists, 20,000 drives)\n", files,
                double(dataBytes) / 1e6);
    std::printf("archive at closing: %.0f ms, %.2f MB (zip -1 -r: %.0f ms, %.2f MB); time ratio %.2f, size "
                "ratio %.3f\n",
                ours, oursSize / 1e6, tool, toolSize / 1e6, ours / tool, oursSize / toolSize);
    std::printf("  ours also syncs the archive and reads every member back before replacing the old one\n");
    std::printf("restore option 3 (%d files): %.0f ms (unzip -o of the same members: %.0f ms)\n", restored,
                restore, toolRestore);
    std::printf("restore option 3 through the page, open book read again: %.0f ms\n", page);
    return 0;
}
