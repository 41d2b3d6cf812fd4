/*
 * Builds the reports page on the shared form: a choice of four report kinds, a person field, a
 * month list, a report grid and four read-only total fields. Choosing a kind empties the grid and
 * enables only the inputs that kind uses. "Napravi" first runs inputProblem; fillTable then copies
 * the matching rows of sg_nalozi and sg_obracun into the grid while a second thread sums the
 * totals, and computeTotals shows them. Printing lays out the order list or the travel order
 * through a ReportEngine created on first use, then shows a preview.
 */
#include "reports/ReportsPage.h"

#include "base/AppError.h"
#include "base/StorableText.h"
#include "expenses/HomeCurrency.h"
#include "expenses/SheetSums.h"
#include "forms/Clock.h"
#include "forms/Form.h"
#include "forms/StatusTask.h"
#include "orders/OrderRecord.h"
#include "reports/ReportEngine.h"
#include "reports/TravelOrderPrintout.h"
#include "storage/GridTable.h"

#include <system_error>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

const QString kKinds = u"rg_izvjestaji"_s;
const QString kPerson = u"ed_izv_putnik"_s;
const QString kPersonList = u"cb_putnici_2"_s;
const QString kMonths = u"cb_izv_mjeseci"_s;
const QString kTable = u"sg_izvjestaji"_s;

// The report table: its titles, and where each column comes from in the order row
// (sg_nalozi) or the settlement row (sg_obracun) of the same index.
struct ReportColumn {
    const char16_t* title;
    // When true, the value is read from sg_obracun instead of sg_nalozi.
    bool fromSettlement;
    int column;
};

constexpr ReportColumn kColumns[] = {
    {u"Broj naloga", false, 0},      {u"Osoba", false, 4},           {u"Datum odlaska", false, 7},
    {u"Datum povratka", true, 4},    {u"Mjesto odlaska", false, 8},  {u"Dnevnice", true, 10},
    {u"Trošak prijevoza", true, 12}, {u"Ostali troškovi", true, 14}, {u"Ukupni troškovi", true, 15},
};
constexpr int kColumnCount = int(std::size(kColumns));

// The total fields and the report-table columns they sum.
constexpr std::pair<const char16_t*, int> kTotals[] = {
    {u"ce_ukp_dnv", 5}, {u"ce_ukp_prj", 6}, {u"ce_ukp_ost", 7}, {u"ce_ukp_svk", 8}};

// Captions for the total fields, in the same order as kTotals.
constexpr const char16_t* kTotalCaptions[] = {u"Ukupno dnevnice", u"Ukupno trošak prijevoza",
                                              u"Ukupno ostali troškovi", u"Sveukupni troškovi"};

// The kinds that filter orders by traveller, so they need the person field filled.
bool byPerson(OrderListPrintout::Kind kind)
{
    return kind == OrderListPrintout::YearlyForPerson || kind == OrderListPrintout::MonthlyForPerson;
}

// The kinds that filter orders by the month of departure, so they need a month chosen.
bool byMonth(OrderListPrintout::Kind kind)
{
    return kind == OrderListPrintout::Monthly || kind == OrderListPrintout::MonthlyForPerson;
}

} // namespace

// Both printouts are created here; the report engine is created only when first needed.
ReportsPage::ReportsPage(Form& main, Clock& clock, const BookCurrency& currency)
    : m_main(main), m_clock(clock), m_currency(currency),
      m_travelOrder(std::make_unique<TravelOrderPrintout>()),
      m_orderList(std::make_unique<OrderListPrintout>())
{
    declare();
}

ReportsPage::~ReportsPage() = default;

void ReportsPage::declare()
{
    // kind() maps the group's index plus one to an OrderListPrintout kind, so the items are read
    // in that order.
    auto& kinds = m_main.addRadioGroup(
        kKinds, {u"&1. Godišnji izvještaj"_s, u"&2. Godišnji izvještaj za odabranog djelatnika"_s,
                 u"&3. Mjesečni izvještaj"_s, u"&4. Mjesečni izvještaj za odabranog djelatnika"_s});
    kinds.setCaption(u"Vrste ispisa"_s);
    kinds.onChange([this] { kindChosen(); });

    auto& person = m_main.add<TextField>(kPerson);
    person.setCaption(u"Ime i prezime djelatnika"_s);
    person.setValidator([](const QString& text) { StorableText::check(text); });

    auto& months = m_main.add<ChoiceList>(kMonths, false);
    months.setCaption(u"Mjesec"_s);
    QStringList monthItems;
    for (int m = 1; m <= 12; ++m)
        monthItems << QString::number(m).rightJustified(2, u'0');
    months.setTexts(monthItems);

    m_main.add<Button>(u"bt_izvjestaji"_s, u"&Napravi"_s).onClick([this] { build(); });
    auto& print = m_main.add<Button>(u"fcShapeBtn28"_s, u"&Ispis"_s);
    print.setHint(u"Ispis izvještaja"_s);
    print.onClick([this] { printOrderList(); });

    // Row 0 holds the column titles, and data rows start at row 1.
    auto& grid = m_main.add<GridControl>(kTable, kColumnCount, 2, 1, 1);
    // Right-aligns the order number and the four money columns.
    grid.setRightAligned({0, 5, 6, 7, 8});
    GridTable& table = grid.table();
    table.setMultiLine(true);
    for (int c = 0; c < kColumnCount; ++c)
        table.setCell(c, 0, QString::fromUtf16(kColumns[c].title));

    for (int i = 0; i < int(std::size(kTotals)); ++i) {
        auto& total = m_main.add<NumberField>(QString::fromUtf16(kTotals[i].first), 2);
        total.setCaption(QString::fromUtf16(kTotalCaptions[i]));
        total.setReadOnly(true);
    }
}

void ReportsPage::setUp()
{
    auto& kinds = m_main.get<RadioGroup>(kKinds);
    // When the index is already 0, kindChosen is called directly, because setting the same index
    // may raise no change; otherwise setIndex(0) reaches kindChosen through onChange.
    if (kinds.index() == 0)
        kindChosen();
    else
        kinds.setIndex(0);
}

OrderListPrintout::Kind ReportsPage::kind() const
{
    // No selection (index -1) counts as the first item, so index 0 and index -1 both give Kind(1),
    // and index 3 gives Kind(4).
    return OrderListPrintout::Kind(std::max(0, m_main.get<RadioGroup>(kKinds).index()) + 1);
}

void ReportsPage::kindChosen()
{
    m_main.table(kTable).ResetRows(2);
    computeTotals(); // totals of an emptied table: nothing stays from the previous kind
    const OrderListPrintout::Kind k = kind();
    auto& person = m_main.get<TextField>(kPerson);
    if (!byPerson(k))
        person.setText(QString());
    person.setEnabled(byPerson(k));
    m_main.get<ChoiceList>(kPersonList).setEnabled(byPerson(k));
    auto& months = m_main.get<ChoiceList>(kMonths);
    // Month kinds start at 01; the other kinds leave no month chosen.
    months.setCurrentIndex(byMonth(k) ? 0 : -1);
    months.setEnabled(byMonth(k));
}

// Returns the first problem as a message, or an empty string when the report can be built. The
// checks go from the company, to the loaded orders, to the person and month that the kind needs.
QString ReportsPage::inputProblem() const
{
    if (m_main.text(u"ed_sb_naziv").isEmpty())
        return u"Nije odabran subjekt (društvo) i nisu otvoreni nalozi."_s;
    // An empty first order-number cell is taken to mean that no orders are loaded.
    if (m_main.get<GridControl>(u"sg_nalozi").table().cell(0, 0).isEmpty())
        return u"Nisu otvoreni nalozi."_s;
    const OrderListPrintout::Kind k = kind();
    if (byPerson(k) && m_main.text(kPerson).isEmpty())
        return u"Nije upisano ime osobe."_s;
    if (byMonth(k) && m_main.get<ChoiceList>(kMonths).currentIndex() < 0)
        return u"Nije odabran mjesec."_s;
    return {};
}

void ReportsPage::build()
{
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        m_main.dialogs().message(problem);
        // The totals are refreshed from whatever the grid holds now, since no new table is built.
        computeTotals();
        return;
    }
    computeTotals(fillTable());
}

ReportsPage::KnownTotals ReportsPage::fillTable()
{
    const GridTable& orders = m_main.get<GridControl>(u"sg_nalozi").table();
    const GridTable& settlements = m_main.get<GridControl>(u"sg_obracun").table();
    GridTable& report = m_main.table(kTable);
    const OrderListPrintout::Kind k = kind();
    const QString person = m_main.text(kPerson);
    const QString month = m_main.text(kMonths);

    // The orders listed, in their order. An order without a number leaves its line to the
    // next one listed, as the line-by-line fill always did.
    std::vector<int> listed;
    for (int i = 0; i < orders.rowCount(); ++i) {
        if (byPerson(k) && orders.cell(OrderColumn::Traveller, i) != person)
            continue;
        // Characters 3 and 4 of the date, the mm of a dd.mm. form, must equal the chosen month
        // text, for example 07 for the seventh item.
        if (byMonth(k) && QStringView(orders.cell(OrderColumn::DepartureDate, i)).mid(3, 2) != month)
            continue;
        // Only the last listed entry is replaced. Of several orders in a row without a number,
        // only the final one stays, and an unnumbered order at the end is kept.
        if (!listed.empty() && orders.cellRef(0, listed.back()).isEmpty())
            listed.back() = i;
        else
            listed.push_back(i);
    }

    // The totals are summed on a second thread while this one copies the cells: both only
    // read the two source tables, which nothing changes meanwhile.
    static_assert(std::size(kTotals) == std::tuple_size_v<KnownTotals>);
    // For each total, sums the source column over the listed rows. A total with a cell that
    // CellSum::add refuses stays unset, and computeTotals then sums that total from the grid
    // instead. For kTotals[0], report column 5 is Dnevnice, which is read from sg_obracun column
    // 10.
    const auto sumTotals = [&] {
        KnownTotals known;
        try {
            for (int t = 0; t < int(known.size()); ++t) {
                const auto column = kColumns[kTotals[t].second];
                const GridTable& source = column.fromSettlement ? settlements : orders;
                CellSum sum;
                bool summed = true;
                // Summing stops at the first refused cell.
                for (qsizetype row = 0; summed && row < qsizetype(listed.size()); ++row)
                    summed = sum.add(source.cellRef(column.column, listed[row]));
                if (summed)
                    known[t] = sum.value();
            }
        } catch (...) {
            known = {}; // summed again from the report, where a bad cell is reported
        }
        return known;
    };
    KnownTotals known;
    // Holds a thread only when one could be started; joinable() tells the two cases apart below.
    std::thread summing;
    try {
        // Only this thread writes known until the join, which comes before known is read.
        summing = std::thread([&] { known = sumTotals(); });
    } catch (const std::system_error&) {
        known = sumTotals(); // no thread to be had
    }

    // Sized once: growing the table line by line copied it over and over.
    {
        GridTable::Batch batch(report);
        report.ResetRows(2);
        const int rows = int(listed.size());
        // The table has a title row plus one row per order, so 5 orders give 6 rows. With zero or
        // one order, the two rows from ResetRows are already enough.
        if (rows > 1) {
            report.setRowCount(rows + 1);
            report.SelectRow(rows);
        }
        for (int row = 1; row <= rows; ++row) {
            const int i = listed[row - 1];
            for (int c = 0; c < kColumnCount; ++c) {
                const GridTable& source = kColumns[c].fromSettlement ? settlements : orders;
                // Row i is read from both source tables, as the column table assumes.
                report.setCell(c, row, source.cellRef(kColumns[c].column, i));
            }
        }
        // Before the report's listeners hear of it: they may do anything.
        if (summing.joinable())
            summing.join();
    }
    // Returned after the join, so every sum the thread found is included.
    return known;
}

// A known total is used as it is. An unset total is summed from its grid column by TroskoviSuma,
// so when no total is known, every field comes from the grid.
void ReportsPage::computeTotals(const KnownTotals& known)
{
    const GridTable& report = m_main.get<GridControl>(kTable).table();
    for (int t = 0; t < int(std::size(kTotals)); ++t) {
        const auto& [field, column] = kTotals[t];
        m_main.get<NumberField>(QString::fromUtf16(field))
            .setValue(known[t] ? *known[t] : TroskoviSuma(report, column));
    }
}

ReportEngine& ReportsPage::engine()
{
    // Created on the first print and kept for later ones.
    if (!m_engine)
        m_engine = std::make_unique<ReportEngine>();
    return *m_engine;
}

QList<LaidOutPage> ReportsPage::orderListPages()
{
    // Problems reach the caller as an AppError.
    const QString problem = inputProblem();
    if (!problem.isEmpty())
        throw AppError(problem);
    // An empty first data cell means "Napravi" has not filled the grid yet.
    if (m_main.get<GridControl>(kTable).table().cell(0, 1).isEmpty())
        throw AppError(u"Nije kreirana tablica s podacima za izvještaj (gumb \"Napravi\")."_s);
    // The printout reads its data from the form, with today's date from the clock.
    return engine().layout(m_orderList->produce(m_main, kind(), m_clock.today()));
}

QString ReportsPage::orderListTitle() const
{
    return OrderListPrintout::title(m_main, kind());
}

void ReportsPage::printOrderList()
{
    const QList<LaidOutPage> pages = orderListPages();
    m_main.dialogs().preview(pages, orderListTitle());
}

QList<LaidOutPage> ReportsPage::travelOrderPages()
{
    // The travel order uses the book currency that is current at print time.
    return engine().layout(m_travelOrder->produce(m_main, m_currency.current()));
}

QString ReportsPage::travelOrderTitle() const
{
    return TravelOrderPrintout::title(m_main);
}

void ReportsPage::printTravelOrder()
{
    // done is reached only when layout and preview return without throwing.
    StatusTask status(m_main, u"Ispisujem"_s);
    const QList<LaidOutPage> pages = travelOrderPages();
    m_main.dialogs().preview(pages, travelOrderTitle());
    status.done(u"Ispis gotov"_s);
}

} // namespace selvana
