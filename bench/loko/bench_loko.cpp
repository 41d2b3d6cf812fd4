// Times the "Loko-vožnja" window on a log of 20,000 drives over 50 vehicles: opening (load and
// lists), saving one drive, building each report kind, in the window model and in the real
// window (built, bound and shown offscreen as the program does), and laying out the yearly
// report, the first time cold. Opening stands beside read + decode + line split of the same
// files, saving beside encode + write + fsync + rename of the same log, in the same run; every
// timed action is checked afterwards.

#include "Baselines.h"
#include "BookGenerator.h"
#include "Checks.h"
#include "Summary.h"
#include "WindowRun.h"
#include "forms/PageControl.h"
#include "loko/LokoColumns.h"
#include "loko/LokoReportsPage.h"
#include "storage/GridTable.h"
#include "ui/loko/LokoWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::bench;

namespace {

constexpr int kDrives = 20000;
constexpr int kVehicles = 50;
constexpr int kRuns = 7;
constexpr int kKinds = 5;

const QString kRead = u"read + decode + split"_s;
const QString kWrite = u"encode + write + fsync + rename"_s;

struct Figures {
    Pair open, save;
    double reports[kKinds] = {};
};

// The Loko window over the model or over the real main window.
class Driver : public ModelOrWindow {
public:
    Driver(const QString& root, bool window) : ModelOrWindow(root, window)
    {
        run().app.main().setValue(u"nl_1", 2013);
        settle();
    }
    LokoWindowModel& loko() { return run().app.loko(); }
    // bt_loko: as the program's window seam opens it.
    void open()
    {
        if (window())
            LokoWindow::open(run().app, m_loko, &window()->window);
        else
            loko().open();
        settle();
    }
    void close()
    {
        if (m_loko)
            m_loko->hide();
        settle();
    }
    void click(const QString& name)
    {
        if (m_loko)
            WindowRun::click(*m_loko, name);
        else
            loko().click(name);
    }
    bool shown() const { return !hasWindow() || (m_loko && m_loko->isVisible()); }

private:
    QPointer<LokoWindow> m_loko; // a child of the main window, which deletes it
};

Figures measure(const QString& root, const LokoFiles& files, bool window)
{
    const QList<QString> logText = readDecodeSplit({files.log});
    const QString rawLog = root + u"/raw_evd.txt"_s;
    Driver d(root, window);
    const int messages = d.run().messages();
    const auto quiet = [&] { require(d.run().messages() == messages, "the program showed a message"); };
    Figures f;
    // Bound to another year first, so that every opening really loads.
    f.open = medianPair(
        kRuns, [&] { d.open(); }, [&] { readDecodeSplit(files.all()); },
        [&] {
            d.close();
            d.run().app.main().setValue(u"nl_1", 2014);
            d.open();
            d.close();
            d.run().app.main().setValue(u"nl_1", 2013);
        },
        [&] {
            quiet();
            LokoWindowModel& opened = d.loko();
            require(d.shown() && opened.table(u"sg_evidencija").rowCount() == kDrives &&
                        opened.items(u"cb_evidencija").size() == kDrives,
                    "the log did not open in full");
        });

    LokoWindowModel& model = d.loko();
    GridTable& log = model.table(u"sg_evidencija");
    model.choose(u"cb_evidencija", model.items(u"cb_evidencija").at(kDrives / 2));
    d.settle();
    int edit = 0;
    const auto job = [&]() -> QString { return u"Prijevoz opreme "_s + QString::number(edit); };
    f.save = medianPair(
        kRuns, [&] { d.click(u"fcShapeBtn3"_s); }, [&] { encodeWriteSyncRename(logText, {rawLog}); },
        [&] {
            ++edit;
            model.setText(u"ed_evd_posao", job());
            d.settle();
        },
        [&] {
            quiet();
            require(log.rowCount() == kDrives && log.cell(loko::DriveJob, log.currentRow()) == job(),
                    "the drive was not saved");
            requireSaved(log, files.log);
        });

    // "Kreiranje" is pressed on the page "Izvještaji".
    model.get<PageControl>(u"PageControl1").setIndex(LokoWindowModel::ReportsPage);
    model.setValue(u"se_mjesec", 3);
    model.setText(u"ed_djelatnik_izv", kEmployee + u'7');
    d.settle();
    for (int kind = 0; kind < kKinds; ++kind) {
        d.click(u"rg_opcije_"_s + QString::number(kind));
        GridTable& report = model.table(u"sg_izvjestaj");
        f.reports[kind] = medianMs(
            kRuns, [&] { d.click(u"Button1"_s); }, [&] { markFirstRow(report); },
            [&] {
                quiet();
                require(report.rowCount() > 1 && !firstRowMarked(report), "the report was not made");
            });
    }
    return f;
}

// The first "Loko-vožnja" of a run: the window built and bound, the model made and loaded.
Pair firstWindow(const QString& root, const LokoFiles& files)
{
    std::unique_ptr<Driver> d;
    return medianPair(
        3, [&] { d->open(); }, [&] { readDecodeSplit(files.all()); },
        [&] {
            d.reset();
            d = std::make_unique<Driver>(root, true);
        },
        [&] { require(d->shown() && d->loko().table(u"sg_evidencija").rowCount() == kDrives, "no window"); });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv); // the report engine measures with real fonts
    QTemporaryDir dir;
    const LokoFiles files = generateLokoData(dir.path(), kDrives, kVehicles);
    std::printf("Loko-vožnja, %d drives over %d vehicles (%.1f MB log)\n", kDrives, kVehicles,
                double(QFileInfo(files.log).size()) / 1e6);

    // The yearly report laid out before any window has measured a text: the first is cold.
    double cold = 0, warm = 0;
    int pages = 0;
    {
        BenchRun run(dir.path());
        run.app.main().setValue(u"nl_1", 2013);
        LokoWindowModel& model = run.app.loko();
        model.open();
        model.click(u"rg_opcije_1");
        model.click(u"Button1");
        cold = onceMs([&] { pages = int(model.reports().pages().size()); });
        warm = medianMs(
            3, [&] { pages = int(model.reports().pages().size()); }, {},
            [&] { require(pages > 0, "the yearly report has no page"); });
    }

    const Figures model = measure(dir.path(), files, false);
    const Figures window = measure(dir.path(), files, true);
    const Pair first = firstWindow(dir.path(), files);

    reportAbsolute(u"Loko-vožnja: open (load + lists), model"_s, model.open.action, 100, kRead,
                   model.open.baseline);
    reportAbsolute(u"Loko-vožnja: open, real window, first (window built)"_s, first.action, 100, kRead,
                   first.baseline);
    reportAbsolute(u"Loko-vožnja: open, real window, year changed"_s, window.open.action, 100, kRead,
                   window.open.baseline);
    reportAbsolute(u"Loko-vožnja: save one drive, model"_s, model.save.action, 50, kWrite,
                   model.save.baseline);
    reportAbsolute(u"Loko-vožnja: save one drive, real window"_s, window.save.action, 50, kWrite,
                   window.save.baseline);
    for (int kind = 0; kind < kKinds; ++kind) {
        reportAbsolute(u"Loko-vožnja: report kind %1, model"_s.arg(kind + 1), model.reports[kind], 20);
        reportAbsolute(u"Loko-vožnja: report kind %1, real window"_s.arg(kind + 1), window.reports[kind], 20);
    }
    const auto perSecond = [pages](double ms) { return ms > 0 ? pages * 1000.0 / ms : 0.0; };
    reportFigure(
        u"Loko-vožnja: yearly report (kind 2) laid out, cold"_s,
        u"%1 ms (%2 pages, %3 pages/s)"_s.arg(cold, 0, 'f', 1).arg(pages).arg(perSecond(cold), 0, 'f', 0));
    reportFigure(u"Loko-vožnja: yearly report (kind 2) laid out again"_s,
                 u"%1 ms (%2 pages/s)"_s.arg(warm, 0, 'f', 1).arg(perSecond(warm), 0, 'f', 0));
    return 0;
}
