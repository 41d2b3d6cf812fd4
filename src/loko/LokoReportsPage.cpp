/*
 * Builds the reports page: a choice of five report kinds, month and employee filters, a table
 * filled from the drive log sg_evidencija, four totals under it, and the printout. Creating
 * (Button1Click) resets the table to layout A or B by kind, copies the matching drives with a
 * running number, and then sums four of its columns into the total fields. Printing (Button2Click)
 * lays out the table as last built and takes the layout from its column count rather than from the
 * kind chosen now. The currency captions are kept in m_currency and applied again whenever the
 * table is reset.
 */
#include "loko/LokoReportsPage.h"

#include "base/StorableText.h"
#include "base/TextForms.h"
#include "expenses/SheetSums.h"
#include "forms/Clock.h"
#include "forms/Form.h"
#include "loko/LokoColumns.h"
#include "loko/LokoHost.h"
#include "loko/LokoPrintout.h"
#include "loko/VehiclesPage.h"
#include "reports/ReportEngine.h"
#include "storage/GridTable.h"

using namespace Qt::StringLiterals;

namespace selvana {

using namespace loko;

namespace {

const QString kKinds = u"rg_opcije"_s;
const QString kMonth = u"se_mjesec"_s;
const QString kEmployee = u"ed_djelatnik_izv"_s;
const QString kEmployeePicker = u"cb_djelatnik_izv"_s;
const QString kTable = u"sg_izvjestaj"_s;

// Where a report column comes from: a column of sg_evidencija, or the make or plate of the
// drive's vehicle.
constexpr int kMake = -1;
// Negative sources never index sg_evidencija; fillTable takes them from the vehicle's make and
// plate instead.
constexpr int kPlate = -2;

struct ReportColumn {
    const char16_t* title;
    int source;
};

// Column 0 is the running number in both layouts.
constexpr ReportColumn kLayoutA[] = {
    {u"Rbr.", DriveNumber},           {u"Datum", DriveDate},
    {u"Vrijeme", DriveTime},          {u"Relacija", DriveRoute},
    {u"Djelatnik", DriveEmployee},    {u"Brojač-od", DriveOdometerStart},
    {u"Brojač-do", DriveOdometerEnd}, {u"Brojač-km", DriveKm},
    {u"[kn]/km", DriveRate},          {u"Iznos ([kn])", DriveAmount},
    {u"Ost. trošk.", DriveOtherCost}, {u"Ukupno ([kn])", DriveTotal},
    {u"Opis posla", DriveJob},
};
constexpr ReportColumn kLayoutB[] = {
    {u"Rbr.", DriveNumber},
    {u"Datum", DriveDate},
    {u"Marka", kMake},
    {u"Reg. oznaka", kPlate},
    {u"Vrijeme", DriveTime},
    {u"Relacija", DriveRoute},
    {u"Djelatnik", DriveEmployee},
    {u"Brojač-od", DriveOdometerStart},
    {u"Brojač-do", DriveOdometerEnd},
    {u"Brojač-km", DriveKm},
    {u"[kn]/km", DriveRate},
    {u"Iznos ([kn])", DriveAmount},
    {u"Ost. trošk.", DriveOtherCost},
    {u"Ukupno ([kn])", DriveTotal},
    {u"Opis posla", DriveJob},
};

struct Layout {
    std::span<const ReportColumn> columns;
    // Column indices within the layout: in B each sits two further right than in A, past make and
    // plate.
    int sums[4]; // km, amount, other cost, total
    // Column 0 and the numeric columns from odometer start to total.
    QSet<int> rightAligned;
};

const Layout& layout(bool withMakes)
{
    // Function-local statics, built on first use, because a QSet cannot be constexpr.
    static const Layout a{kLayoutA, {7, 9, 10, 11}, {0, 5, 6, 7, 8, 9, 10, 11}};
    static const Layout b{kLayoutB, {9, 11, 12, 13}, {0, 7, 8, 9, 10, 11, 12, 13}};
    return withMakes ? b : a;
}

// The four total fields, in the order of a layout's sums.
constexpr std::pair<const char16_t*, const char16_t*> kTotals[] = {
    {u"ce_ukupno_km", u"Ukupno km"},
    {u"ce_ukupno_km_iznos", u"Iznos ([kn])"},
    {u"ce_evd_ostali", u"Ostali trošk."},
    {u"ce_evd_sveukupno", u"Sveukupno"},
};

// The report table's widths, set once for the 13 columns it has at first.
constexpr int kColumnWidths[] = {30, 65, 65, 70, 70, 90, 90, 65, 65, 80, 65, 80, 70};

// The subject's fields in the order of its stored record, from column 1.
constexpr const char16_t* kSubjectFields[] = {u"ed_sb_naziv", u"ed_sb_adresa",  u"ed_sb_mjesto",
                                              u"ed_sb_oib",   u"ed_sb_pbr",     u"ed_sb_tel",
                                              u"ed_sb_fax",   u"ed_sb_internet"};

bool byVehicle(LokoReportsPage::Kind kind)
{
    return kind == LokoReportsPage::VehicleYear || kind == LokoReportsPage::VehicleMonth;
}
bool byEmployee(LokoReportsPage::Kind kind)
{
    return kind == LokoReportsPage::EmployeeYear || kind == LokoReportsPage::EmployeeMonth;
}
bool byMonth(LokoReportsPage::Kind kind)
{
    return kind == LokoReportsPage::Month || kind == LokoReportsPage::VehicleMonth ||
           kind == LokoReportsPage::EmployeeMonth;
}

} // namespace

LokoReportsPage::LokoReportsPage(Form& form, Clock& clock, LokoHost& host, const VehiclesPage& vehicles)
    : m_form(form), m_clock(clock), m_host(host), m_vehicles(vehicles),
      m_printout(std::make_unique<LokoPrintout>())
{
    declare();
}

LokoReportsPage::~LokoReportsPage() = default;

void LokoReportsPage::declare()
{
    // The order of the entries gives Kind through kind(): index 0 is Month and index 4 is
    // EmployeeMonth.
    auto& kinds = m_form.addRadioGroup(
        kKinds, {u"&1. za odabrani mjesec"_s, u"&2. za odabrano vozilo i godinu"_s,
                 u"&3. za odabranog djelatnika i godinu"_s, u"&4. za odabrano vozilo i mjesec"_s,
                 u"&5. za odabranog djelatnika i mjesec"_s});
    kinds.setCaption(u"Odabir vrste izvještaja loko-vožnji"_s);
    kinds.setHint(
        u"Sve loko-vožnje za odabrani mjesec:\r\n1. odabrati mjesec\r\n2. izradi "
        u"izvještaj\r\n:::::::::::::::::::"
        u"\r\nSve loko-vožnje za odabrano vozilo i godinu\r\n1. odabrati vozilo (Loko-vožnje/Vozila)\r\n2. "
        u"izradi izvještaj\r\n:::::::::::::::::::\r\nSve loko-vožnje za odabranog djelatnika i godinu\r\n1. "
        u"odabrati djelatnika\r\n2. izradi izvještaj"_s);
    kinds.onChange([this] { kindChosen(); });

    auto& month = m_form.add<NumberField>(kMonth, 0);
    month.setCaption(u"mjesec"_s);
    month.setGrouping(false);
    month.setRange(1, 12);

    auto& employee = m_form.add<TextField>(kEmployee);
    employee.setCaption(u"djelatnik"_s);
    employee.setValidator([](const QString& text) { StorableText::check(text); });
    auto& picker = m_form.add<ChoiceList>(kEmployeePicker, false);
    picker.setEditable(false);
    // Choosing an employee copies its text into the field that fillTable compares drives with.
    picker.onChoose([&picker, &employee] { employee.setText(picker.text()); });

    auto& date = m_form.add<DateField>(u"de_obracun"_s);
    date.setCaption(u"datum obračuna"_s);
    date.setDate(m_clock.today());

    auto& build = m_form.add<Button>(u"Button1"_s, u"Kreiranje"_s);
    build.setHint(u"Kreiranje izvještaja"_s);
    build.onClick([this] { Button1Click(); });
    auto& print = m_form.add<Button>(u"Button2"_s, u"Ispis"_s);
    print.setHint(u"Ispis izvještaja"_s);
    print.onClick([this] { Button2Click(); });

    auto& grid = m_form.add<GridControl>(kTable, int(std::size(kLayoutA)), 2, 1, 1);
    for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
        grid.table().setColWidth(c, kColumnWidths[c]);
    // The heads of layout A stay until a report is created.
    resetTable(false);

    for (const auto& [name, caption] : kTotals) {
        auto& total = m_form.add<NumberField>(QString::fromUtf16(name), 2);
        // m_currency still holds its default here; showHomeCurrency renames these captions later.
        total.setCaption(m_currency.caption(caption));
        total.setReadOnly(true);
    }
    // Set last, after the month and employee fields exist, since kindChosen enables or disables
    // them.
    kinds.setIndex(0);
}

LokoReportsPage::Kind LokoReportsPage::kind() const
{
    // A group with no choice (index -1) counts as index 0, so kind() is then Month; index 2 gives
    // 3, EmployeeYear.
    return Kind(std::max(0, m_form.get<RadioGroup>(kKinds).index()) + 1);
}

bool LokoReportsPage::withMakes(Kind kind)
{
    // These are the kinds not tied to one vehicle, where drives of different vehicles can appear
    // together.
    return kind == Month || kind == EmployeeYear || kind == EmployeeMonth;
}

QString LokoReportsPage::monthKey(int month)
{
    // Months 1 to 9 get a leading zero: 3 gives ".03." and 11 gives ".11."; fillTable compares
    // this with characters 2 to 5 of a drive's date.
    return (month > 9 ? u"."_s : u".0"_s) + QString::number(month) + u'.';
}

void LokoReportsPage::kindChosen()
{
    const Kind k = kind();
    m_form.get<NumberField>(kMonth).setEnabled(byMonth(k));
    m_form.get<TextField>(kEmployee).setEnabled(byEmployee(k));
    m_form.get<ChoiceList>(kEmployeePicker).setEnabled(byEmployee(k));
}

void LokoReportsPage::refillEmployees()
{
    const GridTable& employees = m_form.get<GridControl>(u"sg_djelatnici").table();
    // An empty sg_djelatnici gives an empty list rather than the texts of its first column.
    m_form.get<ChoiceList>(kEmployeePicker)
        .setTexts(employees.hasData() ? employees.ColumnTexts(0) : QStringList());
}

void LokoReportsPage::showHomeCurrency(const HomeCurrency& currency)
{
    m_currency = currency;
    for (const auto& [name, caption] : kTotals)
        m_form.control(QString::fromUtf16(name)).setCaption(currency.caption(caption));
    GridTable& t = m_form.table(kTable);
    const Layout& l = layout(tableHasMakes());
    // The layout comes from the table's current column count, so the heads match what is shown
    // even if the chosen kind has changed since it was built.
    for (int c = 0; c < t.colCount() && c < int(l.columns.size()); ++c)
        t.setCell(c, 0, currency.caption(l.columns[c].title));
}

void LokoReportsPage::resetTable(bool layoutB)
{
    auto& grid = m_form.get<GridControl>(kTable);
    GridTable& t = grid.table();
    const Layout& l = layout(layoutB);
    GridTable::Batch batch(t);
    // Two rows: the heads in row 0, and row 1, which fillTable uses for the first drive.
    t.ResetRows(2);
    t.setColCount(int(l.columns.size()));
    for (int c = 0; c < t.colCount(); ++c)
        t.setCell(c, 0, m_currency.caption(l.columns[c].title));
    grid.setRightAligned(l.rightAligned);
}

void LokoReportsPage::Button1Click()
{
    fillTable();
    // The totals are read from the table just filled, so this order matters.
    EvidencijaTroskoviSumaIzv();
}

void LokoReportsPage::fillTable()
{
    const Kind k = kind();
    const bool layoutB = withMakes(k);
    resetTable(layoutB);
    const GridTable& log = m_form.get<GridControl>(u"sg_evidencija").table();
    GridTable& report = m_form.table(kTable);
    const auto columns = layout(layoutB).columns;
    // Read even for kinds without a month; only byMonth kinds use it.
    const QString month = monthKey(int(m_form.value(kMonth)));
    const QString vehicle = m_vehicles.selectedNumber();
    const QString employee = m_form.text(kEmployee);

    GridTable::Batch batch(report);
    // An empty log leaves the table as resetTable left it.
    if (!log.hasData())
        return;
    for (int r = 0; r < log.rowCount(); ++r) {
        // mid(2, 4) of "05.03.2013" is ".03.", the form that monthKey gives.
        if (byMonth(k) && log.cell(DriveDate, r).mid(2, 4) != month)
            continue;
        if (byVehicle(k) && log.cell(DriveVehicle, r) != vehicle)
            continue;
        if (byEmployee(k) && log.cell(DriveEmployee, r) != employee)
            continue;
        // An empty running number in row 1 means no drive has been placed yet: the first match
        // reuses row 1, and each later one appends a row.
        if (!report.cell(0, 1).isEmpty())
            report.setRowCount(report.rowCount() + 1);
        const int row = report.rowCount() - 1;
        const QStringList makeAndPlate =
            layoutB ? m_vehicles.makeAndPlate(log.cell(DriveVehicle, r)) : QStringList();
        for (int c = 1; c < int(columns.size()); ++c) {
            const int source = columns[c].source;
            report.setCell(c, row,
                           source == kMake    ? makeAndPlate.value(0)
                           : source == kPlate ? makeAndPlate.value(1)
                                              : log.cell(source, r));
        }
        // Written after the other cells; the row index is the number, so the first drive is 1
        // because row 0 holds the heads.
        report.setCell(0, row, QString::number(row));
    }
}

bool LokoReportsPage::tableHasMakes() const
{
    // 15 columns means layout B, and 13 means layout A.
    return m_form.get<GridControl>(kTable).table().colCount() == int(std::size(kLayoutB));
}

void LokoReportsPage::EvidencijaTroskoviSumaIzv()
{
    const GridTable& report = m_form.get<GridControl>(kTable).table();
    const Layout& l = layout(tableHasMakes());
    // kTotals and Layout::sums share their order: in layout A, ce_ukupno_km sums column 7 and
    // ce_evd_sveukupno sums column 11.
    for (int i = 0; i < 4; ++i)
        m_form.get<NumberField>(QString::fromUtf16(kTotals[i].first))
            .setValue(TroskoviSuma(report, l.sums[i]));
}

QString LokoReportsPage::settlementDate() const
{
    return TextForms::formatDate(m_form.date(u"de_obracun")) + u'.';
}

QString LokoReportsPage::title() const
{
    const QString prefix = u"Obračun loko-vožnje za "_s;
    // The month field is used as it stands, even when it is disabled.
    const QString period = QString::number(int(m_form.value(kMonth))) + u". mjesec "_s +
                           QString::number(m_host.year()) + u". godine"_s;
    const QString vehicle = u"vozilo marke "_s + m_vehicles.selectedCell(VehicleMake) + u", reg. oznaka "_s +
                            m_vehicles.selectedCell(VehiclePlate);
    const QString employee = u"djelatnika "_s + m_form.text(kEmployee);
    switch (kind()) {
    case Month: return prefix + period;
    // The year kinds name the settlement date instead of a month and year.
    case VehicleYear: return prefix + vehicle + u" na "_s + settlementDate();
    case EmployeeYear: return prefix + employee + u" na "_s + settlementDate();
    case VehicleMonth: return prefix + vehicle + u" za "_s + period;
    case EmployeeMonth: return prefix + employee + u" za "_s + period;
    }
    // Reached only with a Kind outside the enum.
    return {};
}

QList<LaidOutPage> LokoReportsPage::pages()
{
    if (!m_engine)
        m_engine = std::make_unique<ReportEngine>();
    const QStringList subject = m_host.subjectRecord();
    LokoPrintout::Values values;
    // Record column 0 is the subject number, so field i of kSubjectFields reads column i + 1:
    // ed_sb_oib reads column 4, and unknown names give an empty string.
    values.subjectField = [&subject](QStringView name) {
        for (int i = 0; i < int(std::size(kSubjectFields)); ++i)
            if (name == kSubjectFields[i])
                return subject.value(i + 1);
        return QString();
    };
    values.title = title();
    values.settlementDate = settlementDate();
    for (const auto& [name, caption] : kTotals)
        values.totals.push_back(m_form.text(name));
    // The section follows the table as built: a kind chosen since then must not shift its columns.
    return m_engine->layout(m_printout->produce(tableHasMakes(), m_form.table(kTable), values, m_currency));
}

void LokoReportsPage::Button2Click()
{
    const QList<LaidOutPage> laidOut = pages();
    // The preview title is built again from the current kind and fields.
    m_form.dialogs().preview(laidOut, title());
}

} // namespace selvana
