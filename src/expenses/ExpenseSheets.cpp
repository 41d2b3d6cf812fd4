/*
 * Builds and keeps the four expense sheets of the order and their entry fields on the form, and
 * copies records between a sheet row and those fields. Entry field n corresponds to sheet column
 * n, starting from column 1; column 0 holds the running number, which only NumberRows writes.
 * Extra fields such as cost per km come after the columns. Titles that contain "[" are filled from
 * the home currency by showHomeCurrency. Every text entering a sheet passes checkSheetText, and
 * readRow and fieldTexts gather every value before anything changes, so a bad cell or text throws
 * first.
 */
#include "expenses/ExpenseSheets.h"

#include "base/AppError.h"
#include "base/StorableText.h"
#include "base/TextForms.h"
#include "expenses/HomeCurrency.h"
#include "forms/Form.h"
#include "storage/TableFile.h"

using namespace Qt::StringLiterals;

namespace selvana {

ExpenseSheets::ExpenseSheets(Form& form) : m_form(form)
{
    for (const ExpenseKindSpec& kind : expenseKindSpecs())
        declare(kind);
    // Must follow declare: the bracketed captions are set only here, never in declare.
    showHomeCurrency(HomeCurrency::kuna());
}

void ExpenseSheets::showHomeCurrency(const HomeCurrency& currency)
{
    for (const ExpenseKindSpec& kind : expenseKindSpecs()) {
        GridTable& titles = m_form.table(kind.sheetName());
        // Row 0 of each sheet holds the titles, which are rewritten whenever the currency changes.
        for (int c = 0; c < kind.columnCount(); ++c)
            titles.setCell(c, 0, currency.caption(kind.columns[c].title));
        // Only the captions that name it: others may have been changed by the pages.
        for (int n = 1; n <= kind.fieldCount(); ++n)
            if (QStringView(kind.field(n).title).contains(u'['))
                m_form.control(kind.fieldName(n)).setCaption(currency.caption(kind.field(n).title));
    }
}

void ExpenseSheets::declare(const ExpenseKindSpec& kind)
{
    // Each sheet starts with two rows: the titles and one empty record row, which hasRecords()
    // treats as no records.
    auto& grid = m_form.add<GridControl>(kind.sheetName(), kind.columnCount(), 2, 1, 1);
    grid.setCaption(QString::fromUtf16(kind.sheetTitle));
    QSet<int> right;
    for (int c = 0; c < kind.columnCount(); ++c) {
        if (kind.columns[c].rightAligned)
            right.insert(c);
    }
    grid.setRightAligned(right);

    // Fields are numbered from 1 because column 0, the running number, has no entry field.
    for (int n = 1; n <= kind.fieldCount(); ++n) {
        const SheetColumn& column = kind.field(n);
        Control* field = nullptr;
        if (column.format == CellFormat::Text) {
            auto& text = m_form.add<TextField>(kind.fieldName(n));
            text.setValidator(&ExpenseSheets::checkSheetText);
            field = &text;
        } else {
            auto& number = m_form.add<NumberField>(kind.fieldName(n), formatDecimals(column.format));
            number.setGrouping(column.format != CellFormat::Km);
            number.setZeroShownEmpty(true);
            // A new rate field starts at 1; ClearEntryFields later sets it to 0, which
            // checkHomeCurrency also treats as no rate.
            if (column.format == CellFormat::Rate)
                number.setValue(1.0);
            field = &number;
        }
        if (!QStringView(column.title).contains(u'['))
            field->setCaption(QString::fromUtf16(column.title));
    }
}

GridTable& ExpenseSheets::sheet(ExpenseKind kind)
{
    return m_form.table(expenseKindSpec(kind).sheetName());
}

bool ExpenseSheets::hasRecords(ExpenseKind kind)
{
    return hasRecords(sheet(kind));
}

bool ExpenseSheets::hasRecords(const GridTable& t)
{
    // For example, a sheet of 2 rows with cell (0,1) empty has no records; the same sheet with
    // (0,1) filled has one.
    return t.rowCount() > 2 || !t.cell(0, 1).isEmpty();
}

void ExpenseSheets::ClearEntryFields(ExpenseKind kind)
{
    const ExpenseKindSpec& k = expenseKindSpec(kind);
    for (int n = 1; n <= k.fieldCount(); ++n) {
        Control& field = m_form.control(k.fieldName(n));
        if (auto* number = qobject_cast<NumberField*>(&field))
            number->setValue(0.0);
        else
            static_cast<TextField&>(field).setText(QString());
    }
}

void ExpenseSheets::clearAll()
{
    for (const ExpenseKindSpec& k : expenseKindSpecs())
        m_form.table(k.sheetName()).ResetRows(2);
    for (const ExpenseKindSpec& k : expenseKindSpecs())
        ClearEntryFields(kindOf(k));
}

ExpenseSheets::Row ExpenseSheets::readRow(ExpenseKind kind, const GridTable& sheet, int row)
{
    const ExpenseKindSpec& k = expenseKindSpec(kind);
    Row values;
    values.numbers.resize(k.columnCount(), 0.0);
    values.texts.resize(k.columnCount());
    // Column 0 is skipped, so the running number never reaches a field. All cells are read before
    // any field is set.
    for (int c = 1; c < k.columnCount(); ++c) {
        const QString cell = sheet.cell(c, row);
        if (k.columns[c].format == CellFormat::Text) {
            checkSheetText(cell);
            values.texts[c] = cell;
        } else {
            values.numbers[c] = TextForms::parseNumber(cell);
        }
    }
    return values;
}

void ExpenseSheets::showRow(ExpenseKind kind, const Row& row)
{
    const ExpenseKindSpec& k = expenseKindSpec(kind);
    // Only sheet columns are shown; extra fields such as cost per km keep their values.
    for (int c = 1; c < k.columnCount(); ++c) {
        Control& field = m_form.control(k.fieldName(c));
        if (auto* number = qobject_cast<NumberField*>(&field))
            number->setValue(row.numbers[c]);
        else
            static_cast<TextField&>(field).setText(row.texts[c]);
    }
}

void ExpenseSheets::RowToFields(ExpenseKind kind, int row)
{
    showRow(kind, readRow(kind, sheet(kind), row));
}

QStringList ExpenseSheets::fieldTexts(ExpenseKind kind)
{
    const ExpenseKindSpec& k = expenseKindSpec(kind);
    QStringList cells;
    for (int c = 1; c < k.columnCount(); ++c) {
        const Control& field = m_form.control(k.fieldName(c));
        if (const auto* number = qobject_cast<const NumberField*>(&field)) {
            // A zero amount is written as formatted text, so a record row is never left with an
            // empty cell.
            cells << formatCell(number->value(), k.columns[c].format);
        } else {
            const QString text = static_cast<const TextField&>(field).text();
            checkSheetText(text);
            cells << text;
        }
    }
    return cells;
}

void ExpenseSheets::FieldsToRow(ExpenseKind kind, int row)
{
    FieldsToRow(kind, sheet(kind), row);
}

void ExpenseSheets::FieldsToRow(ExpenseKind kind, GridTable& t, int row)
{
    // The cells are gathered before the batch opens, so a text that fails the check leaves the
    // table untouched.
    const QStringList cells = fieldTexts(kind);
    GridTable::Batch batch(t);
    // Cells start at column 1; list entry c-1 belongs to column c.
    for (int c = 1; c <= cells.size(); ++c)
        t.setCell(c, row, cells[c - 1]);
    // Column 0 is renumbered after every write, so appended rows get their running numbers here.
    t.NumberRows(0);
}

void ExpenseSheets::checkSheetText(const QString& text)
{
    StorableText::check(text);
    // The table files hold Windows-1250 only; asked of our own codec, which is always there.
    for (const QChar ch : text)
        if (!fitsWindows1250(QStringView(&ch, 1)))
            throw AppError(
                u"Tekst sadrži znak koji se ne može spremiti: %1. Uklonite ga i pokušajte ponovno."_s.arg(
                    ch));
    if (text.contains(u'|') || text.contains(u'\\'))
        throw AppError(
            u"Znakovi | i \\ ne mogu se spremiti u tablicu troškova. Uklonite ih i pokušajte ponovno."_s);
}

} // namespace selvana
