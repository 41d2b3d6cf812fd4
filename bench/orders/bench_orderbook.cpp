// Times the order book's everyday actions on a large book, in the window model and in the real
// window (offscreen, widgets bound, events processed), each beside the raw work of the same
// files in the same run: opening beside read + decode + line split, adding beside encode +
// write + fsync + rename. Every timed action is checked afterwards (rows, files, no message),
// so a refusal is never timed as a fast one. Start-up and peak memory are measured in fresh
// processes; every action also on a book of a tenth of the orders, for the scaling.
// "--generate DIR [N]" only writes a data folder with subject 100, a book of N orders
// (default 9,950) for 2013 and the nine lookup lists, to open in the program.

#include "Baselines.h"
#include "BookGenerator.h"
#include "Checks.h"
#include "Summary.h"
#include "WindowRun.h"
#include "mainwindow/MainWindowModel.h"
#include "orders/OrderBook.h"
#include "storage/GridTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::bench;

namespace {

// Paired measurements of opening and of both adds use seven runs each. The next-order step uses 50
// runs, and the child processes use 5 or 3.
constexpr int kRuns = 7;

// Holds one generated book for subject 100 and year 2013, plus separate files for the baseline to
// write. The write baseline therefore never touches the files the program reads and saves.
struct Book {
    QString root;
    QStringList files;     // the book's two files
    QStringList rawCopies; // where the baseline writes the same bytes
    QList<QString> texts;  // the files' decoded texts

    explicit Book(const QString& dir) : root(dir)
    {
        // Order matters here: index 0 must be the order file and index 1 the settlement file, as
        // measure() and megabytes() assume.
        for (const char16_t* kind : {u"nalozi", u"obracun"}) {
            files << root + u"/KVA_PUT/100_2013_"_s + QString::fromUtf16(kind) + u".txt"_s;
            rawCopies << root + u"/raw_"_s + QString::fromUtf16(kind) + u".txt"_s;
        }
        // The texts are decoded once, from the files as generated. writeBaseline then times only
        // encoding and writing, and writes the same text each run even after orders are added.
        texts = readDecodeSplit(files);
    }
    // Decimal megabytes of both files at the moment of the call. For example, 3,000,000 and
    // 1,500,000 bytes give 4.5.
    double megabytes() const { return double(QFileInfo(files[0]).size() + QFileInfo(files[1]).size()) / 1e6; }
    // The same size in MiB: 4.5 MB becomes 4,500,000 / 1,048,576 ≈ 4.29. This is the unit the
    // peak-memory report is given.
    double mebibytes() const { return megabytes() * 1e6 / (1024.0 * 1024.0); }
    // The decoded texts are thrown away, so only the reading work itself is timed.
    void readBaseline() const { readDecodeSplit(files); }
    void writeBaseline() const { encodeWriteSyncRename(texts, rawCopies); }
};

// Medians in milliseconds. open, addOrder and addRecord each hold the action beside its baseline,
// while next is a single time with no baseline.
struct Figures {
    Pair open, addOrder, addRecord;
    double next = 0;
};

// Sends each click to the real window when one exists and to the model otherwise. This lets one
// measure() serve both cases.
class Driver : public ModelOrWindow {
public:
    using ModelOrWindow::ModelOrWindow;
    MainWindowModel& main() { return run().app.main(); }
    void click(const QString& name)
    {
        if (window())
            window()->click(name);
        else
            main().click(name);
    }
};

// Fills the expense form with a description, an amount with a decimal comma and the value 1 before
// every timed add.
void prepareRecord(MainWindowModel& w)
{
    w.setText(u"ed_tr_ostali_1", u"Parkiranje"_s);
    w.setText(u"ed_tr_ostali_2", u"12,50"_s);
    w.setText(u"ed_tr_ostali_4", u"1"_s);
}

Figures measure(const Book& book, bool window)
{
    Driver d(book.root, window);
    MainWindowModel& w = d.main();
    GridTable& orders = w.table(u"sg_nalozi");
    GridTable& settlements = w.table(u"sg_obracun");
    GridTable& records = w.table(u"sg_tr_ostali");
    // Message count before any action. quiet() compares against it, so a dialog raised during a
    // timed step fails the run instead of being timed as a quick refusal.
    const int messages = d.run().messages();
    // Earlier measurements added orders to the same files.
    const int stored = storedRows(book.files[0]);
    int before = 0;
    const auto quiet = [&] { require(d.run().messages() == messages, "the program showed a message"); };
    // After an add, both the order file and the settlement file must match their tables.
    const auto saved = [&] {
        quiet();
        requireSaved(orders, book.files[0]);
        requireSaved(settlements, book.files[1]);
    };
    // Selects 2013, the year the generator writes. settle() lets the window process its events
    // before the first timing starts.
    w.setValue(u"nl_1", 2013);
    d.settle();

    Figures f;
    // No setup is given, so each run opens the book as it stands. The check requires both tables
    // to hold exactly the stored row count.
    f.open = medianPair(
        kRuns, [&] { d.click(u"bt_otv_knj_nlg"_s); }, [&] { book.readBaseline(); }, {},
        [&] {
            quiet();
            require(w.orderBook().isOpen() && orders.rowCount() == stored && settlements.rowCount() == stored,
                    "the book did not open in full");
        });
    d.click(u"bg_jahaci_1"_s);
    // Each of the fifty steps records the current row beforehand and must advance it by exactly
    // one. This timing has no baseline, so it is reported as an absolute time.
    f.next = medianMs(
        50, [&] { d.click(u"fcShapeBtn10"_s); }, [&] { before = orders.currentRow(); },
        [&] {
            quiet();
            require(orders.currentRow() == before + 1, "the next order was not shown");
        });
    // The row count is read in the untimed setup, so the check covers exactly one click. Every add
    // also grows the files that later measurements open.
    f.addOrder = medianPair(
        kRuns, [&] { d.click(u"bt_nalog_dodaj_pun"_s); }, [&] { book.writeBaseline(); },
        [&] { before = orders.rowCount(); },
        [&] {
            require(orders.rowCount() == before + 1, "no order added");
            saved();
        });
    d.click(u"bg_jahaci_5"_s);
    // Each run refills the form and settles before the record count is read, so the timing covers
    // only the add itself.
    f.addRecord = medianPair(
        kRuns, [&] { d.click(u"fcShapeBtn18"_s); }, [&] { book.writeBaseline(); },
        [&] {
            prepareRecord(w);
            d.settle();
            before = records.rowCount();
        },
        [&] {
            require(records.rowCount() == before + 1, "no expense record added");
            saved();
        });
    return f;
}

// A fresh process starts the real window on root ("start"), then opens the book ("open"), and
// prints the milliseconds since main() and its peak memory.
int child(const QString& mode, const QString& root, const QElapsedTimer& sinceMain)
{
    // Everything printed is measured from the timer started at the top of main, so QApplication
    // construction counts as part of start-up.
    WindowRun win(root);
    if (mode == u"open") {
        win.run.app.main().setValue(u"nl_1", 2013);
        win.click(u"bt_otv_knj_nlg"_s);
        // A nonzero exit makes runChildren stop the whole benchmark instead of recording a failed
        // open.
        if (!win.run.app.main().orderBook().isOpen() || win.run.messages() != 0)
            return 1;
    }
    // Two numbers separated by a space, which runChildren splits apart; for example "812.400
    // 96.250".
    std::printf("%.3f %.3f\n", double(sinceMain.nsecsElapsed()) / 1e6, peakMemoryMiB());
    return 0;
}

// Medians across child processes, each in its own process.
struct ChildFigures {
    double ms;
    double peakMiB;
};

// A fresh process per run keeps start-up time and peak memory free of earlier work. The median is
// the middle element after sorting: index 2 of 5 runs, index 1 of 3.
ChildFigures runChildren(const QString& mode, const QString& root, int runs)
{
    std::vector<double> times, peaks;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {u"--child"_s, mode, root});
        // A run that takes longer than two minutes or exits nonzero aborts everything, printing
        // the child's error output.
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            qFatal("the %s run failed: %s", qPrintable(mode), process.readAllStandardError().constData());
        const QList<QByteArray> out = process.readAllStandardOutput().trimmed().split(' ');
        // A missing field gives an empty value, which converts to 0.
        times.push_back(out.value(0).toDouble());
        peaks.push_back(out.value(1).toDouble());
    }
    // Times and peaks are sorted separately, so the two medians may come from different runs.
    std::sort(times.begin(), times.end());
    std::sort(peaks.begin(), peaks.end());
    return {times[times.size() / 2], peaks[peaks.size() / 2]};
}

struct Processes {
    ChildFigures start, opened;
};

Processes processes(const QString& root)
{
    // Five bare start-ups and three start-ups that also open the book.
    return {runChildren(u"start"_s, root, 5), runChildren(u"open"_s, root, 3)};
}

} // namespace

int main(int argc, char** argv)
{
    // Started before anything else, so the child's figure includes creating the application.
    QElapsedTimer sinceMain;
    sinceMain.start();
    // Uses offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const QStringList args = qtApp.arguments();
    if (args.size() >= 3 && args[1] == u"--generate") {
        // A non-numeric N converts to 0 orders.
        generateBook(args[2], args.size() >= 4 ? args[3].toInt() : kBookOrders);
        generateLookupLists(args[2], kListEntries);
        return 0;
    }
    if (args.size() >= 4 && args[1] == u"--child")
        return child(args[2], args[3], sinceMain);

    // emptyDir stays without data. It is the reference for start-up time and for memory beyond the
    // program itself.
    QTemporaryDir dir, smallDir, emptyDir;
    generateBook(dir.path(), kBookOrders);
    generateLookupLists(dir.path(), kListEntries);
    // Integer division: 9,950 orders give a small book of 995.
    generateBook(smallDir.path(), kBookOrders / 10);
    generateLookupLists(smallDir.path(), kListEntries);
    const Book book(dir.path());
    const Book small(smallDir.path());
    std::printf("order book of %d orders (%.1f MB in two files), nine lookup lists of %d entries\n",
                kBookOrders, book.megabytes(), kListEntries);

    // Model first, then window, on the same folders. Each measurement opens the orders that the
    // earlier ones added.
    const Figures model = measure(book, false);
    const Figures window = measure(book, true);
    const Figures smallModel = measure(small, false);
    const Figures smallWindow = measure(small, true);
    const QString read = u"read + decode + split"_s;
    const QString write = u"encode + write + fsync + rename"_s;
    reportRatio(u"Open the book, model only"_s, model.open.action, read, model.open.baseline, 2);
    reportRatio(u"Open the book, real window"_s, window.open.action, read, window.open.baseline, 3);
    reportRatio(u"Add an order, model"_s, model.addOrder.action, write, model.addOrder.baseline, 1.5);
    reportRatio(u"Add an expense record, model"_s, model.addRecord.action, write, model.addRecord.baseline,
                1.5);
    reportRatio(u"Add an order, real window"_s, window.addOrder.action, write, window.addOrder.baseline, 2);
    reportRatio(u"Add an expense record, real window"_s, window.addRecord.action, write,
                window.addRecord.baseline, 2);
    reportAbsolute(u"Next order, model"_s, model.next, 3);
    reportAbsolute(u"Next order, real window"_s, window.next, 3);

    // Start-up with no data at all, five runs, used below as the baseline for both time and
    // memory.
    const ChildFigures empty = runChildren(u"start"_s, emptyDir.path(), 5);
    const Processes large = processes(dir.path());
    const Processes few = processes(smallDir.path());
    reportRatio(u"Start-up with the nine lists, real window"_s, large.start.ms, u"empty data"_s, empty.ms,
                1.5);
    reportMemory(u"Peak memory, book open, real window"_s, large.opened.peakMiB, empty.peakMiB,
                 book.mebibytes(), 3);

    // The factor 10 is the ratio of the large book's orders to the small one's.
    const auto scaling = [](const QString& action, double smallValue, double largeValue,
                            Unit unit = Unit::Ms) {
        reportScaling(action + u", 10x orders"_s, smallValue, largeValue, 10, unit);
    };
    scaling(u"Open the book, model only"_s, smallModel.open.action, model.open.action);
    scaling(u"Open the book, real window"_s, smallWindow.open.action, window.open.action);
    scaling(u"Add an order, model"_s, smallModel.addOrder.action, model.addOrder.action);
    scaling(u"Add an order, real window"_s, smallWindow.addOrder.action, window.addOrder.action);
    scaling(u"Add an expense record, model"_s, smallModel.addRecord.action, model.addRecord.action);
    scaling(u"Add an expense record, real window"_s, smallWindow.addRecord.action, window.addRecord.action);
    scaling(u"Next order, model"_s, smallModel.next, model.next);
    scaling(u"Next order, real window"_s, smallWindow.next, window.next);
    scaling(u"Start-up with the nine lists, real window"_s, few.start.ms, large.start.ms);
    scaling(u"Start-up and open the book, real window"_s, few.opened.ms, large.opened.ms);
    // Subtracting the empty program's peak keeps its fixed cost from hiding how memory grows with
    // the book.
    scaling(u"Peak memory beyond an empty program, book open"_s, few.opened.peakMiB - empty.peakMiB,
            large.opened.peakMiB - empty.peakMiB, Unit::MiB);
    return 0;
}
