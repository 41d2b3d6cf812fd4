// selvana_screenshots OUTDIR: the README's pictures. Writes the demo into a temporary folder,
// shows each picture's page in the real windows by its control names, grabs the window with
// QWidget::grab and paints a printout page from its laid-out report. Not installed: a tool of
// the sources (scripts/screenshots runs it under Xvfb).
#include "app/Application.h"
#include "app/DemoData.h"
#include "distances/DistancesWindowModel.h"
#include "reports/ReportPainter.h"
#include "reports/ReportsPage.h"
#include "ui/distances/DistancesWindow.h"
#include "ui/kit/QtTranslations.h"
#include "ui/loko/LokoWindow.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace selvana;

namespace {

// A picture with a message box in front of it would be wrong: every message fails the run.
class RecordingDialogs : public Dialogs {
public:
    void message(const QString& text) override
    {
        std::fprintf(stderr, "screenshots: %s\n", qPrintable(text));
        ++count;
    }
    bool confirm(const QString& title, const QString& text) override
    {
        message(title + u": "_s + text);
        return false;
    }
    int count = 0;
};

// Pictures that do not change from day to day: "today" is a day late in the demo's year.
class DemoClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2025, 12, 15), QTime(10, 0)); }
};

// The real windows on one program run.
struct Views {
    Application& app;
    MainWindow& main;
    DistancesWindow& distances;
    QPointer<LokoWindow> loko;

    MainWindowModel& w() { return app.main(); }
    // The main window on one of its pages, showing an order of the demo's book, with the
    // page's entry panel opened by its box when one is named.
    QWidget* mainPage(int page, int order, const char16_t* panelBox = nullptr)
    {
        w().setValue(u"nl_0", order);
        w().click(QString(u"bg_jahaci_"_s + QString::number(page)));
        if (panelBox)
            w().setChecked(panelBox, true);
        return &main;
    }
    // The local-drive window as it opens.
    QWidget* lokoWindow()
    {
        if (!loko)
            LokoWindow::open(app, loko, &main);
        return loko.data();
    }
};

// Lets the windows lay themselves out and paint before they are grabbed.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A page of a printout on white paper, cut to its upper part.
QImage printoutPage(const LaidOutPage& page, int dpi, qreal keptHeight)
{
    const QPageLayout& laidOut = page.layout;
    // The picture is the whole sheet: items are placed from its top left corner.
    const QPageLayout sheet(laidOut.pageSize(), laidOut.orientation(), QMarginsF());
    const QRect full = sheet.fullRectPixels(dpi);
    QImage image(full.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        ReportPainter::paint(painter, {page}, sheet);
    }
    return image.copy(0, 0, image.width(), qRound(image.height() * keptHeight));
}

struct Shot {
    const char* file;
    std::function<QWidget*(Views&)> show; // shows the picture's page, gives the window to grab
};

// The orders shown: 3 Zürich (CHF), 4 New York (USD), 6 München (two per diems abroad).
const Shot kShots[] = {
    {"subjekti",
     [](Views& v) { return v.mainPage(MainWindowModel::Subjects, 1, u"cb_subjekti_panel_polja"); }},
    {"nalog", [](Views& v) { return v.mainPage(MainWindowModel::Order, 4); }},
    {"dnevnice", [](Views& v) { return v.mainPage(MainWindowModel::PerDiems, 6, u"cb_pn_dnevnice_polja"); }},
    {"prijevoz", [](Views& v) { return v.mainPage(MainWindowModel::Transport, 3, u"cb_pn_prijevoz_polja"); }},
    {"ostali", [](Views& v) { return v.mainPage(MainWindowModel::OtherCosts, 4, u"cb_pn_ostali_polja"); }},
    {"izvjestaji",
     [](Views& v) {
         QWidget* window = v.mainPage(MainWindowModel::Reports, 1);
         v.w().click(u"rg_izvjestaji_0");
         v.w().click(u"bt_izvjestaji");
         return window;
     }},
    {"udaljenosti",
     [](Views& v) {
         DistancesWindowModel& u = v.app.udaljenosti();
         u.choose(u"cb_dnv", u"Hrvatska_Slovenija_Austrija_Njemačka.dnv"_s);
         v.distances.open(DistancesWindowModel::Dnevnice);
         return static_cast<QWidget*>(&v.distances);
     }},
    {"loko",
     [](Views& v) {
         QWidget* window = v.lokoWindow();
         LokoWindowModel& l = v.app.loko();
         l.choose(u"cb_evidencija", l.items(u"cb_evidencija").constFirst());
         return window;
     }},
    {"loko_izvjestaj",
     [](Views& v) {
         QWidget* window = v.lokoWindow();
         LokoWindowModel& l = v.app.loko();
         l.get<PageControl>(u"PageControl1").setIndex(LokoWindowModel::ReportsPage);
         l.click(u"rg_opcije_1");
         l.choose(u"cb_vozila", l.items(u"cb_vozila").constFirst());
         l.click(u"Button1");
         window->resize(1360, 760); // every column of the report in view
         return window;
     }},
};

int run(const QString& outDir)
{
    QTemporaryDir data;
    RecordingDialogs dialogs;
    DemoClock clock;
    const Environment env{data.path(),
                          demoArchiveFolder(data.path()),
                          QApplication::applicationDirPath() + u"/Tablice"_s,
                          QString(),
                          &dialogs,
                          &clock};
    {
        Application writer(env);
        writer.start();
        writeDemoData(writer);
    }
    Application app(env);
    MainWindow main(app);
    DistancesWindow distances(app);
    app.start();
    openDemoBook(app);
    main.show();
    Views views{app, main, distances, {}};

    QDir().mkpath(outDir);
    for (const Shot& shot : kShots) {
        QWidget* window = shot.show(views);
        window->raise();
        settle();
        const QString file = QDir(outDir).filePath(QString::fromLatin1(shot.file) + u".png"_s);
        if (!window->grab().save(file))
            return std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file)), 1;
    }
    // The settlement of the trip to Zürich (the travel order's second page), down to its totals:
    // readable at the README's width.
    app.main().setValue(u"nl_0", 3);
    const QList<LaidOutPage> pages = app.main().reports().travelOrderPages();
    if (pages.size() < 2 || !printoutPage(pages[1], 120, 0.72).save(QDir(outDir).filePath(u"ispis.png"_s)))
        return std::fprintf(stderr, "screenshots: no printout picture\n"), 1;
    if (app.main().errorCount() + app.udaljenosti().errorCount() + app.loko().errorCount() + dialogs.count >
        0)
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(u"Selvana"_s);
    QApplication::setOrganizationName(u"Brenvald"_s);
    if (argc != 2) {
        std::fprintf(stderr, "usage: selvana_screenshots OUTDIR\n");
        return 2;
    }
    installQtTranslations(qtApp);
    return run(QString::fromLocal8Bit(argv[1]));
}
