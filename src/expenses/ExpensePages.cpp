/*
 * Runs the four expense pages: each kind's sheet gets a click handler and Dodaj, Obriši and Spremi
 * buttons, plus one Prenesi button that turns the order's per diems into a record. Each change
 * works on a copy of the sheet. checkHomeCurrency runs first, and commit computes the sums from
 * the copy before any field is touched. Only then does commit replace the stored sheet, show the
 * totals and entry fields, and call saveOrder. ExpenseSheets must already have declared the grids
 * and fields, because declare only looks the grids up.
 */
#include "expenses/ExpensePages.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "expenses/EntryRules.h"
#include "expenses/ExpenseSheets.h"
#include "expenses/HomeCurrency.h"
#include "expenses/SheetSums.h"
#include "expenses/Totals.h"
#include "forms/Form.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Column Broj dnevnica of the per-diem sheet; its sum is shown in field rc_8.
constexpr int kPerDiemCountColumn = 3;
const QString kPerDiemCount = u"rc_8"_s;

// Set only on the sheets of kinds marked explainedSheet, which leaves out Prijevoz.
const QString kSheetHint = u"U tablicu se ne mogu direktno unositi podaci.\r\n"
                           u"::::::::::::::::::::\r\n"
                           u"1. Otvorite polja za unos (kvačica ispod tablice)\r\n"
                           u"2. Upišite podatke u polja\r\n"
                           u"3. Dodaj - dodaje novi zapis (red)\r\n"
                           u"    Obriši - briše odabrani zapis (red)\r\n"
                           u"    Spremi - sprema promjenu"_s;

} // namespace

// saveOrder is copied into m_saveOrder, not moved, because m_totals is built later from the same
// argument.
ExpensePages::ExpensePages(Form& main, ExpenseSheets& sheets, LookupListsPage& lookups,
                           const BookCurrency& currency, std::function<void()> saveOrder,
                           std::function<void()> showPerDiemsPage)
    : m_main(main), m_saveOrder(saveOrder), m_showPerDiemsPage(std::move(showPerDiemsPage)), m_sheets(sheets),
      m_currency(currency), m_rules(std::make_unique<EntryRules>(main, lookups)),
      m_totals(std::make_unique<Totals>(main, currency, saveOrder))
{
    for (const ExpenseKindSpec& kind : expenseKindSpecs())
        declare(kind);

    auto& transfer = main.add<Button>(u"fcShapeBtn2"_s, u"Pren&esi"_s);
    transfer.setHint(u"Prenesi Broj dnevnica i Iznos dnevnice u polja za unos dnevnica (Dnevnice)"_s);
    transfer.onClick([this] { transferPerDiems(); });
}

ExpensePages::~ExpensePages() = default;

void ExpensePages::declare(const ExpenseKindSpec& kind)
{
    const ExpenseKind which = kindOf(kind);
    auto& grid = m_main.get<GridControl>(kind.sheetName());
    if (kind.explainedSheet)
        grid.setHint(kSheetHint);
    // The clicked column is ignored: a click anywhere on a row selects that record.
    grid.onSelectCell([this, which](int, int row) { SelectSheetRecord(which, row); });

    const auto& [add, remove, save] = kind.buttons;
    m_main.add<Button>(QString::fromUtf16(add), u"&Dodaj"_s).onClick([this, which] {
        AddSheetRecord(which);
    });
    m_main.add<Button>(QString::fromUtf16(remove), u"&Obriši"_s).onClick([this, which] {
        DeleteSheetRecord(which);
    });
    m_main.add<Button>(QString::fromUtf16(save), u"S&premi"_s).onClick([this, which] {
        SaveSheetRecord(which);
    });
}

int ExpensePages::currentRecordRow(ExpenseKind kind)
{
    // Row 0 holds the titles: never a record to write over or delete.
    return std::max(1, m_sheets.sheet(kind).currentRow());
}

ExpensePages::Sums ExpensePages::sums(ExpenseKind which, const GridTable& rows, bool countPerDiems)
{
    Sums s;
    // The negated comparison also rejects a NaN total, which would fail an ordinary "greater than"
    // test.
    s.total = TroskoviSuma(rows, expenseKindSpec(which).summedColumn);
    if (!(std::abs(s.total) < TextForms::kMaxAmount))
        throw AppError(TextForms::tooLargeMessage());
    if (countPerDiems) {
        // For other kinds the per-diem count comes from the stored Dnevnice sheet, because only
        // that sheet holds the column.
        const GridTable& perDiems =
            which == ExpenseKind::Dnevnice ? rows : m_sheets.sheet(ExpenseKind::Dnevnice);
        s.perDiemCount = TroskoviSuma(perDiems, kPerDiemCountColumn);
        s.counted = true;
    }
    return s;
}

void ExpensePages::showSums(ExpenseKind which, const Sums& s)
{
    m_main.get<NumberField>(QString::fromUtf16(expenseKindSpec(which).totalField)).setValue(s.total);
    if (s.counted)
        m_main.get<NumberField>(kPerDiemCount).setValue(s.perDiemCount);
}

void ExpensePages::recomputeTotals(ExpenseKind which)
{
    // Counts per diems only for Dnevnice, so rc_8 is left alone when another kind is recomputed.
    showSums(which, sums(which, m_sheets.sheet(which), which == ExpenseKind::Dnevnice));
}

void ExpensePages::commit(ExpenseKind which, const GridTable& rows, bool countPerDiems,
                          const std::function<void()>& showFields)
{
    const Sums s = sums(which, rows, countPerDiems);
    GridTable& sheet = m_sheets.sheet(which);
    // Callers may pass the stored sheet itself (a refused Add does), and then nothing is assigned.
    if (&rows != &sheet)
        sheet = rows;
    showSums(which, s);
    // The fields follow before the save, so a failed save leaves the window consistent.
    if (showFields)
        showFields();
    m_saveOrder();
}

void ExpensePages::AddSheetRecord(ExpenseKind which)
{
    const ExpenseKindSpec& kind = expenseKindSpec(which);
    const bool perDiems = which == ExpenseKind::Dnevnice;
    const GridTable& sheet = m_sheets.sheet(which);
    // A zero amount adds nothing, but commit still runs on the unchanged sheet, so the totals are
    // refreshed and the order is saved.
    if (m_main.get<NumberField>(kind.fieldName(kind.requiredField)).value() == 0.0) {
        m_main.dialogs().message(u"Nije zadan iznos troška."_s);
        commit(which, sheet, perDiems, {});
        return;
    }
    // Runs before the copy is filled because it may rewrite the rate, the summed amount and the
    // note fields, or throw while the sheet is still untouched.
    checkHomeCurrency(which);
    GridTable rows = sheet;
    // A fresh sheet has the title row and one empty row 1, and the first record goes into that
    // row. For example, with 2 rows and cell (0,1) empty, the record goes to row 1; with that row
    // filled, row 2 is appended.
    if (ExpenseSheets::hasRecords(rows))
        rows.AppendRow();
    m_sheets.FieldsToRow(which, rows, rows.rowCount() - 1);
    commit(which, rows, perDiems, {});
}

void ExpensePages::SaveSheetRecord(ExpenseKind which)
{
    checkHomeCurrency(which);
    GridTable rows = m_sheets.sheet(which);
    m_sheets.FieldsToRow(which, rows, currentRecordRow(which));
    commit(which, rows, which == ExpenseKind::Dnevnice, {});
}

void ExpensePages::DeleteSheetRecord(ExpenseKind which)
{
    const GridTable& sheet = m_sheets.sheet(which);
    if (!ExpenseSheets::hasRecords(sheet))
        return;
    GridTable rows = sheet;
    // Two rows mean a single record. The row is kept and its running number is emptied, so
    // hasRecords() then reports the sheet as empty.
    if (rows.rowCount() == 2) {
        rows.ClearData();
        rows.setCell(0, 1, QString());
        commit(which, rows, true, [this, which] { m_sheets.ClearEntryFields(which); });
        return;
    }
    rows.DeleteRow(currentRecordRow(which));
    rows.NumberRows(0);
    // The record shown afterwards is read before commit, so a bad cell throws before the sheet or
    // the fields change.
    const int shown = std::max(1, rows.currentRow());
    const ExpenseSheets::Row record = ExpenseSheets::readRow(which, rows, shown);
    commit(which, rows, true, [this, which, record] { m_sheets.showRow(which, record); });
}

void ExpensePages::SelectSheetRecord(ExpenseKind which, int row)
{
    const GridTable& sheet = m_sheets.sheet(which);
    // Rejects the title row and clicks past the last row.
    if (row < 1 || row >= sheet.rowCount())
        return;
    const QString cell = sheet.cell(0, row);
    // An empty running number marks the blank row of an empty sheet.
    if (cell.isEmpty())
        return;
    const double number = TextForms::parseNumber(cell);
    double& remembered = m_selected[static_cast<int>(which)];
    // The record is recognised by its running number, not its row. A second click on the same
    // record keeps the edits made in the fields.
    if (number == remembered)
        return;
    m_sheets.RowToFields(which, row);
    // Updated only after RowToFields succeeds, so a copy that failed is tried again on the next
    // click.
    remembered = number;
}

void ExpensePages::checkHomeCurrency(ExpenseKind which)
{
    const ExpenseKindSpec& kind = expenseKindSpec(which);
    const HomeCurrency home = m_currency.current();
    const HomeCurrency other = home.other();
    // compare() returns 0 on a match, so any currency other than the book's other one returns
    // here.
    if (m_main.text(kind.fieldName(kind.currencyColumn()))
            .trimmed()
            .compare(other.code(), Qt::CaseInsensitive))
        return;
    // An empty rate, or the home currency's own 1, is no rate for the other currency.
    auto& rate = m_main.get<NumberField>(kind.fieldName(kind.rateColumn()));
    if (rate.value() != 0.0 && rate.value() != 1.0)
        return;
    // A kuna book cannot convert a euro record on its own, so the record is refused before any
    // field changes.
    if (!home.isEuro())
        throw AppError(u"Zapis u valuti %1 nema tečaja. Knjiga naloga vodi se u valuti %2: upišite tečaj "
                       u"(%2 za 1 %1) i ponovite unos."_s.arg(other.code(), home.code()));

    const double amount = m_main.value(kind.fieldName(kind.amountColumn()));
    auto& note = m_main.get<TextField>(kind.fieldName(kind.noteColumn()));
    const QString said = u"preračunato fiksnim tečajem 7,53450 kn za 1 EUR"_s;
    QString text = note.text();
    if (!text.contains(said))
        text = text.isEmpty() ? said : text + u"; "_s + said;
    // The note is checked before any field is written, so a note the sheet cannot hold leaves
    // rate, amount and note as they were.
    ExpenseSheets::checkSheetText(text);
    rate.setValue(1.0 / kKunaPerEuro);
    // Divided, not multiplied by the rounded rate, so the amount is the exact conversion.
    m_main.get<NumberField>(kind.fieldName(kind.summedColumn)).setValue(amount / kKunaPerEuro);
    note.setText(text);
}

void ExpensePages::transferPerDiems()
{
    const ExpenseKindSpec& kind = expenseKindSpec(ExpenseKind::Dnevnice);
    // Field numbers are per-diem sheet columns: 2 Dnevnica, 3 Broj dnevnica, 5 Iznos, 7 Tečaj, 8
    // Iznos ([kn]). Field 4 (Umanjenje) is left as it is.
    auto field = [&](int n) -> NumberField& { return m_main.get<NumberField>(kind.fieldName(n)); };
    const double perDiem = m_main.value(u"nl_11");
    m_main.get<TextField>(kind.fieldName(1)).setText(u"Hrvatska"_s);
    field(2).setValue(perDiem);
    field(3).setValue(m_main.value(u"ce_br_dnevnica"));
    // For example, a per diem of 26,54 and 3 days give 79,62 in field 5, and with rate 1 also in
    // field 8.
    field(5).setValue(perDiem * field(3).value());
    // Because the record is in the home currency, checkHomeCurrency finds nothing to convert.
    m_main.get<TextField>(kind.fieldName(kind.currencyColumn())).setText(m_currency.current().code());
    field(7).setValue(1.0);
    field(8).setValue(field(5).value() * field(7).value());

    const auto showPage = [this] {
        m_main.get<CheckBox>(u"cb_pn_dnevnice_polja").setChecked(true);
        m_showPerDiemsPage();
    };
    try {
        AddSheetRecord(ExpenseKind::Dnevnice);
    } catch (const AppError&) {
        showPage(); // the record is on the sheet even when the book could not be written
        throw;
    }
    showPage();
}

} // namespace selvana
