#include "app/Application.h"
#include "app/ArchiveCommand.h"
#include "app/DemoData.h"
#include "base/AppError.h"
#include "app/ImportCommand.h"
#include "app/FetchRatesCommand.h"
#include "app/InstanceLock.h"
#include "app/PrintCommand.h"
#include "storage/Folders.h"
#include "ui/distances/DistancesWindow.h"
#include "ui/kit/KeyNavigator.h"
#include "ui/kit/QtDialogs.h"
#include "ui/kit/QtTranslations.h"
#include "ui/kit/ViewWindows.h"
#include "ui/loko/LokoWindow.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <initializer_list>
#include <string_view>

using namespace Qt::StringLiterals;
using namespace selvana;

namespace {

// Without a window every message goes to standard error and every question is declined.
class ConsoleDialogs : public Dialogs {
public:
    void message(const QString& text) override { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }
    bool confirm(const QString& title, const QString& text) override
    {
        message(title + u": "_s + text);
        return false;
    }
};

// Whether the command line holds one of the options (each may also be given as --option=value).
bool asksFor(int argc, char** argv, std::initializer_list<std::string_view> options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        for (const std::string_view option : options)
            if (arg == option || (arg.starts_with(option) && arg.substr(option.size()).starts_with('=')))
                return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // A printout from the command line shows no window, so it needs no display either.
    const bool printing = asksFor(argc, argv, {"--print-order", "--print-report", "--print-loko"});
    const bool archiveWork = asksFor(argc, argv, {"--restore", "--verify-archives"}); // no window either
    const bool importing = asksFor(argc, argv, {"--import-distances"});
    const bool fetching = asksFor(argc, argv, {"--fetch-rates"}); // a scheduled job, no window either
    if ((printing || archiveWork || importing || fetching) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication qtApp(argc, argv);
    // No display name: the platform would append it to the caption the window model sets.
    QApplication::setApplicationName(u"Selvana"_s);
    QApplication::setOrganizationName(u"Brenvald"_s);
    // The desktop entry's id names the window to the desktop (the Wayland app id), and the
    // icon it installs is the windows' icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SELVANA_APP_ID));
    QIcon icon = QIcon::fromTheme(QStringLiteral(SELVANA_APP_ID));
    if (icon.isNull()) // a prefix outside the icon theme's search path
        icon = QIcon(QApplication::applicationDirPath() + QStringLiteral("/" SELVANA_ICON_FROM_BIN));
    QApplication::setWindowIcon(icon);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Putni nalozi"_s);
    parser.addHelpOption();
    const QCommandLineOption dataDir(u"data-dir"_s, u"Mapa s podacima (KVA_PUT, KVA_LOK)."_s, u"DIR"_s);
    const QCommandLineOption archiveDir(u"archive-dir"_s, u"Mapa dnevnih arhiva."_s, u"DIR"_s);
    const QCommandLineOption deployment(u"deployment"_s, u"INI datoteka postavki instalacije."_s, u"FILE"_s);
    const QCommandLineOption printOrder(
        u"print-order"_s, u"Putni nalog u PDF: --print-order SUBJEKT GODINA BROJ --pdf DATOTEKA"_s);
    const QCommandLineOption printReport(
        u"print-report"_s,
        u"Popis putnih naloga u PDF: --print-report SUBJEKT GODINA VRSTA --pdf DATOTEKA"_s);
    const QCommandLineOption printLoko(
        u"print-loko"_s, u"Obračun loko-vožnje u PDF: --print-loko SUBJEKT GODINA VRSTA --pdf DATOTEKA"_s);
    const QCommandLineOption vehicle(u"vehicle"_s, u"Registarska oznaka vozila izvještaja loko-vožnji."_s,
                                     u"PLATE"_s);
    const QCommandLineOption date(u"date"_s, u"Datum obračuna loko-vožnji (DD.MM.GGGG)."_s, u"DATE"_s);
    const QCommandLineOption pdf(u"pdf"_s, u"PDF datoteka ispisa."_s, u"FILE"_s);
    const QCommandLineOption month(u"month"_s, u"Mjesec mjesečnog izvještaja (01-12)."_s, u"MM"_s);
    const QCommandLineOption person(u"person"_s, u"Djelatnik izvještaja."_s, u"NAME"_s);
    const QCommandLineOption fetchRates(
        u"fetch-rates"_s, u"Tečajna lista HNB-a u popis valuta: --fetch-rates DD.MM.GGGG [VRSTA 1|2|3]"_s,
        u"DD.MM.YYYY"_s);
    parser.addOptions({dataDir, archiveDir, deployment, printOrder, printReport, pdf, month, person});
    const QCommandLineOption demo(
        u"demo"_s,
        u"Primjer podataka u praznu mapu DIR (ili već napisan primjer u njoj), zatim rad na njima."_s,
        u"DIR"_s);
    parser.addOption(demo);
    parser.addOptions({printLoko, vehicle, date});
    const QCommandLineOption restore(
        u"restore"_s, u"Vraćanje iz dnevne arhive: --restore DAN OPCIJA [--subject SUBJEKT] [--year GODINA]"_s);
    const QCommandLineOption verifyArchives(u"verify-archives"_s, u"Provjera dnevnih arhiva."_s);
    const QCommandLineOption subject(u"subject"_s, u"Subjekt (broj) vraćanja iz arhive."_s, u"N"_s);
    const QCommandLineOption year(u"year"_s, u"Godina vraćanja iz arhive."_s, u"Y"_s);
    parser.addOptions({restore, verifyArchives, subject, year});
    const QCommandLineOption importDistances(
        u"import-distances"_s, u"Tablice udaljenosti iz radnih knjiga (.xlsx, .ods, .csv) u mapi FOLDER."_s,
        u"FOLDER"_s);
    parser.addOption(importDistances);
    parser.addOption(fetchRates);
    parser.process(qtApp);

    const QString exeDir = QApplication::applicationDirPath();
    QtDialogs dialogs;
    ConsoleDialogs console;
    SystemClock clock;
    QString deploymentFile = parser.value(deployment);
    if (deploymentFile.isEmpty())
        deploymentFile = qEnvironmentVariable("SELVANA_DEPLOYMENT");
    const QString dataOption = parser.isSet(demo) ? parser.value(demo) : parser.value(dataDir);
    const QString dataRoot = Folders::resolveDataRoot(dataOption, exeDir);
    // A demo never writes into the user's real archives.
    const QString archiveOption = parser.isSet(demo) && !parser.isSet(archiveDir)
                                      ? demoArchiveFolder(dataRoot)
                                      : parser.value(archiveDir);
    Environment env{dataRoot,
                    Folders::resolveArchiveFolder(archiveOption),
                    Folders::resolveTablesFolder(exeDir),
                    deploymentFile,
                    printing || archiveWork || importing || fetching ? static_cast<Dialogs*>(&console)
                                                                     : &dialogs,
                    &clock,
                    printing};

    if (parser.isSet(demo)) {
        // Written without a window and before anything else reads the folder; a folder that
        // holds the demo already is started on as it is.
        Environment writer = env;
        writer.dialogs = &console;
        writer.readOnly = false;
        writer.deploymentFile.clear(); // it reaches no server; the window run reports a bad file once
        Application app(writer);
        app.start();
        try {
            writeDemoData(app);
        } catch (const AppError& e) {
            console.message(e.text());
            return 1;
        }
        if (app.main().errorCount() > 0)
            return 1;
    }

    if (printing) {
        // Printing only reads the books, so it runs beside an open window.
        PrintRequest request;
        request.what = parser.isSet(printReport) ? PrintRequest::OrderList : PrintRequest::Order;
        if (parser.isSet(printLoko))
            request.what = PrintRequest::Loko;
        if (int(parser.isSet(printReport)) + int(parser.isSet(printOrder)) + int(parser.isSet(printLoko)) > 1)
            request.arguments.clear(); // more than one asked for: refused with the usage
        else
            request.arguments = parser.positionalArguments();
        request.pdf = parser.value(pdf);
        request.month = parser.value(month);
        request.person = parser.value(person);
        request.vehicle = parser.value(vehicle);
        request.date = parser.value(date);
        Application app(env);
        return runPrintCommand(app, request);
    }

    if (parser.isSet(verifyArchives)) {
        QTextStream out(stdout);
        return runVerifyArchives(Folders(env.dataRoot, env.archiveFolder, env.tablesFolder), out);
    }
    if (parser.isSet(importDistances)) {
        // Saves are atomic and a running window reads the tables only when it opens them.
        const Folders folders(env.dataRoot, env.archiveFolder, env.tablesFolder);
        return runImportCommand(folders, parser.value(importDistances), stdout);
    }
    if (fetching) {
        // The currencies list is rewritten: not beside a running program.
        InstanceLock lock(env.dataRoot);
        if (!lock.tryLock()) {
            console.message(lock.refusal());
            return 1;
        }
        Application app(env);
        return runFetchRatesCommand(app, QStringList{parser.value(fetchRates)} + parser.positionalArguments());
    }

    // Before the first message box, so that even the refusal of a second copy speaks Croatian.
    installQtTranslations(qtApp);
    InstanceLock lock(env.dataRoot);
    if (!lock.tryLock()) {
        env.dialogs->message(lock.refusal());
        return 1;
    }

    if (archiveWork) {
        // A restore writes the data files, so it runs only while no window has them open.
        Application app(env);
        return runRestoreCommand(app, {parser.positionalArguments(), parser.value(subject), parser.value(year)});
    }

    KeyNavigator navigator;
    qtApp.installEventFilter(&navigator);

    ViewWindows windows;
    env.windows = &windows;
    Application app(env);
    MainWindow window(app);
    dialogs.setParentWidget(&window);
    QPointer<LokoWindow> loko;
    windows.setOpener(Windows::Window::Loko, [&app, &loko, &window](int) { LokoWindow::open(app, loko, &window); });
    std::unique_ptr<DistancesWindow> distancesWindow;
    windows.setOpener(Windows::Window::Udaljenosti, [&](int page) {
        if (!distancesWindow)
            distancesWindow = std::make_unique<DistancesWindow>(app);
        distancesWindow->open(page);
    });
    QObject::connect(&app.main(), &MainWindowModel::upgradeChosen, &window, &QWidget::close);
    if (!app.start() || !app.runStartupChores())
        return 0;
    if (parser.isSet(demo))
        openDemoBook(app);
    window.show();
    return QApplication::exec();
}
