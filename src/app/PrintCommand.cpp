/*
 * Turns a PrintRequest into a PDF by driving the window models as a user would. run() checks the
 * argument count, the PDF path and the data folder, starts the application and chooses the
 * subject. A loko request then goes to printLoko, which sets the year and the loko window's report
 * options. Otherwise the year's order book is opened, and either one order is shown or an
 * order-list report is built. After each action the model's state is checked, and any refusal is
 * an AppError that runPrintCommand turns into one dialog message and exit status 1.
 */
#include "app/PrintCommand.h"

#include "app/Application.h"
#include "base/AppError.h"
#include "base/TextForms.h"
#include "loko/LokoColumns.h"
#include "loko/LokoReportsPage.h"
#include "orders/OrderBook.h"
#include "orders/OrderPage.h"
#include "orders/SubjectsPage.h"
#include "reports/ReportPainter.h"
#include "reports/ReportsPage.h"
#include "storage/GridTable.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

const QString kOrderUsage =
    u"Upotreba: selvana --data-dir MAPA --print-order SUBJEKT GODINA BROJ --pdf DATOTEKA"_s;
const QString kListUsage =
    u"Upotreba: selvana --data-dir MAPA --print-report SUBJEKT GODINA VRSTA [--month MM] [--person IME] --pdf DATOTEKA"_s;
const QString kLokoUsage =
    u"Upotreba: selvana --data-dir MAPA --print-loko SUBJEKT GODINA VRSTA [--month M] [--vehicle OZNAKA] "
    u"[--person IME] [--date DD.MM.GGGG] --pdf DATOTEKA"_s;

} // namespace

// Looks the number up among the choice values, then picks the entry by its shown text, because
// choose() takes text. The second check catches a choice that the subjects page did not follow.
void chooseSubject(MainWindowModel& w, const QString& number)
{
    const auto& entries = w.get<ChoiceList>(u"cb_subjekti").entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&number](const ChoiceList::Entry& e) { return e.value == number; });
    if (number.isEmpty() || found == entries.end())
        throw AppError(u"Subjekt "_s + number + u" ne postoji."_s);
    w.choose(u"cb_subjekti", found->text);
    if (w.subjects().currentNumber() != number)
        throw AppError(u"Subjekt "_s + number + u" ne postoji."_s);
}

void chooseYear(MainWindowModel& w, const QString& yearText)
{
    bool ok = false;
    // A non-number never reaches the field; a number the field will not hold is caught by reading
    // its text back.
    const int year = yearText.toInt(&ok);
    if (ok)
        w.setValue(u"nl_1", year);
    // The year field keeps to its range; a year it does not take is not this one.
    if (!ok || w.text(u"nl_1") != QString::number(year))
        throw AppError(u"Godina "_s + yearText + u" nije ispravna."_s);
}

namespace {

// Every error already went to standard error; a printout made without the data it names
// would be wrong.
void requireNoErrors(const Form& w)
{
    // Errors are counted on the form itself, so one call covers everything reported since the
    // start.
    if (w.errorCount() > 0)
        throw AppError(u"Ispis nije napravljen zbog gornje pogreške."_s);
}

void openBook(MainWindowModel& w, const QString& subject, const QString& yearText)
{
    chooseYear(w, yearText);
    // The year must already be set, because the button opens the book of the year the field shows.
    w.click(u"bt_otv_knj_nlg");
    requireNoErrors(w);
    // Both an unopened book and an empty orders grid are reported the same way, as no book for
    // that year.
    if (!w.orderBook().isOpen() || !w.table(u"sg_nalozi").hasData())
        throw AppError(u"Subjekt "_s + subject + u" nema knjigu naloga za "_s + yearText + u". godinu."_s);
}

void showOrder(MainWindowModel& w, const QString& numberText)
{
    // Built up front with the year as the field shows it, so every failing check below throws the
    // same message.
    const AppError missing(u"Nalog broj "_s + numberText + u" ne postoji u knjizi naloga za "_s +
                           w.text(u"nl_1") + u". godinu."_s);
    bool ok = false;
    const int number = numberText.toInt(&ok);
    if (!ok || number < 1)
        throw missing;
    w.setValue(u"nl_0", number);
    GridTable& orders = w.table(u"sg_nalozi");
    // Reading nl_0 back catches a number the field would not take. The current row's first column
    // must then hold that number, which shows the grid moved to that order.
    if (w.value(u"nl_0") != number || orders.cell(0, orders.currentRow()) != QString::number(number))
        throw missing;
    if (w.orderBook().shownOrderDamaged())
        throw AppError(w.orderPage().damageText());
}

void chooseReport(MainWindowModel& w, const PrintRequest& request)
{
    bool ok = false;
    const QString kindText = request.arguments.at(2);
    const int kind = kindText.toInt(&ok);
    if (!ok || kind < 1 || kind > 4)
        throw AppError(u"Vrsta izvještaja mora biti 1, 2, 3 ili 4."_s);
    // Radio buttons are numbered from 0, so kind 1 clicks rg_izvjestaji_0.
    w.click(QString(u"rg_izvjestaji_"_s + QString::number(kind - 1)));
    // Kinds 3 and 4 are monthly, and kinds 2 and 4 are per person, so only kind 4 takes both
    // --month and --person.
    const bool monthly = kind >= 3;
    const bool forPerson = kind == 2 || kind == 4;

    if (!request.month.isEmpty()) {
        if (!monthly)
            throw AppError(u"Uz vrstu izvještaja "_s + kindText + u" ne zadaje se mjesec."_s);
        const int month = request.month.toInt(&ok);
        // The size check refuses "001", which toInt reads as 1; "3" is chosen as "03".
        if (!ok || month < 1 || month > 12 || request.month.size() > 2)
            throw AppError(u"Mjesec mora biti od 01 do 12."_s);
        w.choose(u"cb_izv_mjeseci", QString::number(month).rightJustified(2, u'0'));
    } else if (monthly) {
        // The page starts a monthly report at January; here the month must be asked for.
        w.setText(u"cb_izv_mjeseci", QString());
    }
    if (!request.person.isEmpty()) {
        if (!forPerson)
            throw AppError(u"Uz vrstu izvještaja "_s + kindText + u" ne zadaje se djelatnik."_s);
        w.setText(u"ed_izv_putnik", request.person);
    }
}

// An option that belongs to some kinds only: refused with the others, required with its own.
void checkOption(const QString& given, bool belongs, const QString& kindText, const QString& what,
                 const QString& option)
{
    if (!given.isEmpty() && !belongs)
        throw AppError(u"Uz vrstu izvještaja "_s + kindText + u" ne zadaje se "_s + what + u'.');
    if (given.isEmpty() && belongs)
        throw AppError(u"Uz vrstu izvještaja "_s + kindText + u" treba zadati "_s + option + u'.');
}

void chooseVehicle(LokoWindowModel& loko, const QString& plate)
{
    const GridTable& vehicles = loko.table(u"sg_vozila");
    QString number;
    // Takes the number of the first row whose plate matches; the loop stops as soon as a number is
    // found.
    for (int r = 0; r < vehicles.rowCount() && number.isEmpty(); ++r)
        if (vehicles.cell(loko::VehiclePlate, r) == plate)
            number = vehicles.cell(loko::VehicleNumber, r);
    const auto& entries = loko.get<ChoiceList>(u"cb_vozila").entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&number](const ChoiceList::Entry& e) { return e.value == number; });
    // An empty number means no vehicle has that plate; a missing entry means the vehicle is not
    // offered in the choice list.
    if (number.isEmpty() || found == entries.end())
        throw AppError(u"Vozilo s registarskom oznakom "_s + plate + u" ne postoji."_s);
    loko.choose(u"cb_vozila", found->text);
}

void chooseLokoReport(LokoWindowModel& loko, const PrintRequest& request)
{
    bool ok = false;
    const QString kindText = request.arguments.at(2);
    const int kind = kindText.toInt(&ok);
    if (!ok || kind < 1 || kind > 5)
        throw AppError(u"Vrsta izvještaja mora biti od 1 do 5."_s);
    // Options are numbered from 0, as with the order reports, and the enum is cast from the same 1
    // to 5.
    loko.click(QString(u"rg_opcije_"_s + QString::number(kind - 1)));
    const auto k = LokoReportsPage::Kind(kind);
    const bool monthly =
        k == LokoReportsPage::Month || k == LokoReportsPage::VehicleMonth || k == LokoReportsPage::EmployeeMonth;
    const bool byVehicle = k == LokoReportsPage::VehicleYear || k == LokoReportsPage::VehicleMonth;
    const bool byPerson = k == LokoReportsPage::EmployeeYear || k == LokoReportsPage::EmployeeMonth;
    // All three options are checked against the kind before any value is set, so a wrong
    // combination changes nothing beyond the clicked kind.
    checkOption(request.month, monthly, kindText, u"mjesec"_s, u"--month M"_s);
    checkOption(request.vehicle, byVehicle, kindText, u"vozilo"_s, u"--vehicle OZNAKA"_s);
    checkOption(request.person, byPerson, kindText, u"djelatnik"_s, u"--person IME"_s);
    if (monthly) {
        const int month = request.month.toInt(&ok);
        // As with the order reports, the size check refuses "001".
        if (!ok || month < 1 || month > 12 || request.month.size() > 2)
            throw AppError(u"Mjesec mora biti od 1 do 12."_s);
        loko.setValue(u"se_mjesec", month);
    }
    if (byVehicle)
        chooseVehicle(loko, request.vehicle);
    // The person is typed into the field, as a user would enter it, not set directly.
    if (byPerson)
        loko.get<TextField>(u"ed_djelatnik_izv").type(request.person);
    // Without --date the settlement-date field keeps whatever the window gave it.
    if (!request.date.isEmpty()) {
        const QDate date = QDate::fromString(request.date, u"dd.MM.yyyy"_s);
        if (!date.isValid())
            throw AppError(u"Datum obračuna "_s + request.date + u" nije oblika DD.MM.GGGG."_s);
        loko.setDate(u"de_obracun", date);
    }
}

void printLoko(Application& app, const PrintRequest& request)
{
    // The year lives in the main window, so it is set there before the loko window is opened.
    chooseYear(app.main(), request.arguments.at(1));
    LokoWindowModel& loko = app.loko();
    loko.open();
    requireNoErrors(loko);
    chooseLokoReport(loko, request);
    // Button1 builds the report into sg_izvjestaj; an empty cell (0, 1) is taken to mean that no
    // drive matched.
    loko.click(u"Button1");
    requireNoErrors(loko);
    if (loko.table(u"sg_izvjestaj").cell(0, 1).isEmpty())
        throw AppError(u"Nijedna loko-vožnja ne odgovara zadanom izvještaju."_s);
    LokoReportsPage& reports = loko.reports();
    ReportPainter::writePdf(request.pdf, reports.pages(), reports.title());
}

void run(Application& app, const PrintRequest& request)
{
    const bool order = request.what == PrintRequest::Order;
    // Each of the three forms takes exactly three positional arguments; the usage shown is the one
    // for the requested form.
    if (request.arguments.size() != 3)
        throw AppError(order                                    ? kOrderUsage
                       : request.what == PrintRequest::OrderList ? kListUsage
                                                                 : kLokoUsage);
    if (request.pdf.isEmpty())
        throw AppError(u"Nije zadana PDF datoteka (--pdf DATOTEKA)."_s);
    // A mistyped folder must not be created as an empty data folder.
    if (!QFileInfo(app.folders().dataFolder()).isDir())
        throw AppError(u"Mapa s podacima ne postoji: "_s +
                       QDir::toNativeSeparators(app.folders().dataFolder()));
    // Started only after the cheap checks, so a bad command line does not open the data.
    if (!app.start())
        throw AppError(u"Program nije pokrenut."_s);

    MainWindowModel& w = app.main();
    // Errors from starting stop the run here, before any choice is made.
    requireNoErrors(w);
    const QString subject = request.arguments.at(0);
    chooseSubject(w, subject);
    if (request.what == PrintRequest::Loko) {
        printLoko(app, request);
        return;
    }
    openBook(w, subject, request.arguments.at(1));
    requireNoErrors(w);
    ReportsPage& reports = w.reports();
    if (order) {
        showOrder(w, request.arguments.at(2));
        ReportPainter::writePdf(request.pdf, reports.travelOrderPages(), reports.travelOrderTitle());
        return;
    }
    chooseReport(w, request);
    // The reports page checks its own inputs first; any text it returns becomes the refusal.
    if (const QString problem = reports.inputProblem(); !problem.isEmpty())
        throw AppError(problem);
    reports.build();
    if (w.table(u"sg_izvjestaji").cell(0, 1).isEmpty())
        throw AppError(u"Nijedan nalog ne odgovara zadanom izvještaju."_s);
    ReportPainter::writePdf(request.pdf, reports.orderListPages(), reports.orderListTitle());
}

} // namespace

int runPrintCommand(Application& app, const PrintRequest& request)
{
    // Only AppError is caught. Its text goes through the environment's dialogs, which Environment
    // declares never null.
    try {
        run(app, request);
        return 0;
    } catch (const AppError& error) {
        app.environment().dialogs->message(error.text());
        return 1;
    }
}

} // namespace selvana
