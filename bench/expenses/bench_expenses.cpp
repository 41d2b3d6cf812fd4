// Times showing an order with 20 records on each sheet in a large book. Adding a record is
// timed by bench_orderbook beside the raw work of the same save.

#include "BenchRun.h"
#include "BookGenerator.h"
#include "Summary.h"
#include "app/Application.h"
#include "expenses/ExpenseKind.h"
#include "storage/GridTable.h"
#include "storage/PackedTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace selvana;
using bench::medianMs;
using bench::reportFigure;

namespace {

// A sheet of records whose every column holds a value of its format.
QString fullSheet(const ExpenseKindSpec& kind, int records)
{
    GridTable sheet(kind.columnCount(), records + 1, 1, 1);
    for (int r = 1; r <= records; ++r)
        for (int c = 1; c < kind.columnCount(); ++c)
            sheet.setCell(c, r,
                          kind.columns[c].format == CellFormat::Text
                              ? u"Tekst %1"_s.arg(r)
                              : formatCell(r * 12.5, kind.columns[c].format));
    sheet.NumberRows(0);
    return PackTable(sheet);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qtApp(argc, argv);
    constexpr int kOrders = bench::kBookOrders;
    constexpr int kRecords = 20;
    QTemporaryDir dir;
    bench::generateBook(dir.path(), kOrders);
    const QString obracun = dir.path() + u"/KVA_PUT/100_2013_obracun.txt"_s;

    // Order 5000 carries 20 records on every sheet.
    const int fullOrder = 5000;
    {
        GridTable settlements;
        settlements.LoadFromTableFile(obracun);
        for (const ExpenseKindSpec& kind : expenseKindSpecs())
            settlements.setCell(kind.settlementColumn, fullOrder - 1, fullSheet(kind, kRecords));
        settlements.SaveToTableFile(obracun);
    }

    bench::BenchRun run(dir.path());
    Application& app = run.app;
    MainWindowModel& w = app.main();
    w.setValue(u"nl_1", 2013);
    w.click(u"bt_otv_knj_nlg");

    std::vector<double> shows;
    for (int i = 0; i < 21; ++i) {
        w.setValue(u"nl_0", fullOrder + 1);
        QElapsedTimer timer;
        timer.start();
        w.setValue(u"nl_0", fullOrder);
        shows.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(shows.begin(), shows.end());
    const double show = shows[shows.size() / 2];
    if (w.table(u"sg_tr_ostali").rowCount() != kRecords + 1)
        qFatal("the order with full sheets was not shown");

    reportFigure(u"Show an order with %1 records per sheet, model"_s.arg(kRecords),
                 QString::number(show, 'f', 2) + u" ms"_s);
    return 0;
}
