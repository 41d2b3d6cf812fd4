// Times the daily archive and a restore on a large data folder (a book of 10,000 orders, the
// nine lookup lists, a log of 20,000 drives with its vehicles and lists), each beside the zip
// and unzip tools doing the same work on the same folders in the same run, turn about:
// archiving against "zip -1 -r" (which neither syncs nor reads its archive back), restoring
// all books of the year (option 3) against "unzip -o" of the same members. Every timed action
// is checked afterwards.

#include "BenchRun.h"
#include "BookGenerator.h"
#include "Checks.h"
#include "Summary.h"
#include "maintenance/ArchivePage.h"
#include "maintenance/ArchiveRestore.h"
#include "maintenance/DailyArchive.h"
#include "maintenance/RestoreOption.h"
#include "orders/OrderBook.h"
#include "storage/GridTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::bench;

namespace {

constexpr int kOrders = 10000;
constexpr int kDrives = 20000;
constexpr int kVehicles = 50;
constexpr int kRuns = 5;

void runTool(const QString& tool, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(tool));
}

// Members of a zip file; -1 when it is none.
qint64 zipEntries(const QString& path)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return -1;
    const qint64 entries = zip_get_num_entries(zip, 0);
    zip_discard(zip);
    return entries;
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
    generateBook(root, kOrders);
    generateLookupLists(root, kListEntries);
    generateLokoData(root, kDrives, kVehicles);
    BenchRun run(root);
    const Folders& folders = run.app.folders();
    const QString archive = folders.archiveFolder() + DailyArchive::fileName(3);
    QDir().mkpath(folders.archiveFolder());

    qint64 dataBytes = 0;
    int files = 0;
    for (const QString& folder : {folders.dataFolder(), folders.lokoFolder()}) {
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            dataBytes += it.nextFileInfo().size();
            ++files;
        }
    }

    // Each time over an old archive of that weekday, as at every closing but the first.
    const QString toolZip = root + u"/alat.zip"_s;
    const Pair archived = medianPair(
        kRuns,
        [&] {
            if (!DailyArchive::write(archive, {folders.dataFolder(), folders.lokoFolder()}))
                qFatal("archive failed");
        },
        [&] {
            QFile::remove(toolZip); // zip would otherwise update the old one
            runTool(zip, {u"-1"_s, u"-q"_s, u"-r"_s, toolZip, u"KVA_PUT"_s, u"KVA_LOK"_s}, root);
        },
        [&] { writeRaw(archive, "stara arhiva"); },
        [&] { require(zipEntries(archive) == files, "the archive does not hold every file"); });
    const double oursSize = double(QFileInfo(archive).size()) / 1e6;
    const double toolSize = double(QFileInfo(toolZip).size()) / 1e6;

    // Option 3 brings back every book of the year.
    const RestoreOption& allBooks = RestoreOption::all().at(2);
    int selected = 0;
    for (const QFileInfo& f : QDir(folders.dataFolder()).entryInfoList(QDir::Files))
        selected += allBooks.selects(f.fileName(), u"100"_s, u"2013"_s) ? 1 : 0;
    int restored = 0;
    const QString out = root + u"/raspakirano"_s;
    QDir().mkpath(out);
    const auto unzipBooks = [&] {
        runTool(unzip, {u"-o"_s, u"-q"_s, archive, u"*_2013_*"_s, u"-x"_s, u"*_evd*"_s, u"-d"_s, out}, root);
    };
    const Pair restore = medianPair(
        kRuns,
        [&] {
            restored =
                int(restoreFromArchive(archive, allBooks, u"100"_s, u"2013"_s, folders.dataFolder()).size());
        },
        unzipBooks, [&] { restored = 0; },
        [&] { require(selected > 0 && restored == selected, "the books were not restored"); });

    // The same through the page, with the book open: it is read again after the restore.
    MainWindowModel& w = run.app.main();
    w.setValue(u"nl_1", 2013);
    w.click(u"bt_otv_knj_nlg");
    w.choose(u"cb_pst_arhiva", DailyArchive::weekdayName(3));
    w.click(u"rg_pst_arhiva_2");
    const Pair page = medianPair(
        3, [&] { w.click(u"fcShapeBtn57"); }, unzipBooks,
        // A mark in memory that only reading the book again removes.
        [&] { w.table(u"sg_nalozi").setCell(2, 0, u"oznaka"_s); },
        [&] {
            const GridTable& orders = w.table(u"sg_nalozi");
            require(w.archive().lastRestored() == selected && w.orderBook().isOpen() &&
                        orders.rowCount() == kOrders && orders.cell(2, 0) == u"Zagreb",
                    "the page did not restore the books and read the open one again");
        });

    std::printf("data: %d files, %.1f MB (%d orders, nine lists, %d drives); restore option 3: %d files\n",
                files, double(dataBytes) / 1e6, kOrders, kDrives, selected);
    std::printf("  the archive also syncs and reads every member back before replacing the old one\n");
    const QString tool = u"zip -1 -r"_s;
    reportRatio(u"Daily archive at closing, time"_s, archived.action, tool, archived.baseline, 1.0);
    reportRatio(u"Daily archive at closing, size"_s, oursSize, tool, toolSize, 1.05, Unit::MB);
    reportAbsolute(u"Restore option 3 (all books of the year)"_s, restore.action, 1000,
                   u"unzip -o of the same"_s, restore.baseline);
    reportAbsolute(u"Restore option 3 through the page, open book read again"_s, page.action, 1000,
                   u"unzip -o of the same"_s, page.baseline);
    return 0;
}
