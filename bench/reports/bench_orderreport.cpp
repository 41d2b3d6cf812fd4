// The yearly order list of the generated book, the way the program makes it: "&Napravi" fills
// the report table (in the window model and in the real window), the list is laid out into
// pages, the first time cold, and written as PDF. An argument names a file to keep the PDF in.

#include "BookGenerator.h"
#include "Checks.h"
#include "Summary.h"
#include "WindowRun.h"
#include "mainwindow/MainWindowModel.h"
#include "reports/ReportPainter.h"
#include "reports/ReportsPage.h"
#include "storage/GridTable.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::bench;

namespace {

struct Figures {
    double modelBuild;
    double windowBuild;
    int rows;
};

// Checked after each "&Napravi": the list made again, every order listed.
void checkedBuilds(BenchRun& run, int orders, double& ms, const std::function<void()>& napravi)
{
    GridTable& list = run.app.main().table(u"sg_izvjestaji");
    ms = medianMs(
        9, napravi, [&] { markFirstRow(list); },
        [&] {
            require(run.messages() == 0 && !firstRowMarked(list) && list.rowCount() - 1 == orders,
                    "the yearly list is not complete");
        });
}

Figures napravi(const QString& root, int orders)
{
    Figures f{};
    {
        BenchRun run(root);
        MainWindowModel& w = run.app.main();
        w.setValue(u"nl_1", 2013);
        w.click(u"bt_otv_knj_nlg");
        w.click(u"bg_jahaci_9");
        checkedBuilds(run, orders, f.modelBuild, [&] { w.click(u"bt_izvjestaji"); });
        f.rows = w.table(u"sg_izvjestaji").rowCount() - 1;
    }
    WindowRun win(root);
    win.run.app.main().setValue(u"nl_1", 2013);
    win.click(u"bt_otv_knj_nlg"_s);
    win.click(u"bg_jahaci_9"_s);
    checkedBuilds(win.run, orders, f.windowBuild, [&] { win.click(u"bt_izvjestaji"_s); });
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QTemporaryDir dir, smallDir;
    generateBook(dir.path(), kBookOrders);
    generateBook(smallDir.path(), kBookOrders / 10);

    BenchRun run(dir.path());
    MainWindowModel& w = run.app.main();
    w.setValue(u"nl_1", 2013);
    w.click(u"bt_otv_knj_nlg");
    w.click(u"bg_jahaci_9");
    w.click(u"bt_izvjestaji");
    ReportsPage& reports = w.reports();
    QList<LaidOutPage> pages;
    // The first layout of the process: nothing measured yet.
    const double cold = onceMs([&] { pages = reports.orderListPages(); });
    const double warm = medianMs(
        5, [&] { pages = reports.orderListPages(); }, [&] { pages.clear(); },
        [&] { require(pages.size() > 1, "the yearly list has no pages"); });
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.path() + u"/popis.pdf"_s;
    const double write = medianMs(
        3, [&] { ReportPainter::writePdf(pdf, pages, reports.orderListTitle()); },
        [&] { QFile::remove(pdf); }, [&] { require(QFileInfo(pdf).size() > 0, "no PDF written"); });

    const Figures large = napravi(dir.path(), kBookOrders);
    const Figures small = napravi(smallDir.path(), kBookOrders / 10);

    std::printf("yearly list of %d orders: %lld pages, %.1f MB PDF\n", large.rows, qint64(pages.size()),
                double(QFileInfo(pdf).size()) / 1e6);
    reportAbsolute(u"\"&Napravi\", yearly list, model"_s, large.modelBuild, 5);
    reportAbsolute(u"\"&Napravi\", yearly list, real window"_s, large.windowBuild, 5);
    reportScaling(u"\"&Napravi\", model, 10x orders"_s, small.modelBuild, large.modelBuild, 10);
    reportScaling(u"\"&Napravi\", real window, 10x orders"_s, small.windowBuild, large.windowBuild, 10);
    const auto perSecond = [&pages](double ms) { return ms > 0 ? pages.size() * 1000.0 / ms : 0.0; };
    reportFigure(u"Yearly list laid out, cold (first in the run)"_s,
                 u"%1 ms (%2 pages/s)"_s.arg(cold, 0, 'f', 1).arg(perSecond(cold), 0, 'f', 0));
    reportFigure(u"Yearly list laid out again"_s,
                 u"%1 ms (%2 pages/s)"_s.arg(warm, 0, 'f', 1).arg(perSecond(warm), 0, 'f', 0));
    // The printouts' own aim: the yearly list of a full book as PDF within 5 s.
    std::printf("yearly list written as PDF: %.0f pages/s\n", perSecond(write));
    reportAbsolute(u"Yearly list written as PDF"_s, write, 5000);
    return 0;
}
