/*
 * Adds up table cells parsed one way for whole columns and for parts of a row: CellSum keeps the
 * running total and reports a bad cell or an overflowing sum, and the local add turns that report
 * into an AppError naming the cell.
 */
#include "expenses/SheetSums.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "storage/GridTable.h"

#include <cmath>

namespace selvana {

bool CellSum::add(const QString& cell)
{
    if (cell.isEmpty())
        return true;
    bool ok = false;
    const double value = TextForms::tryParseNumber(cell, &ok);
    if (!ok)
        return false;
    m_sum += value;
    return std::isfinite(m_sum);
}

namespace {

void add(CellSum& sum, const QString& cell)
{
    if (!sum.add(cell))
        throw AppError(TextForms::floatMessage(cell));
}

} // namespace

double TroskoviSuma(const GridTable& table, int c)
{
    CellSum sum;
    // Row 0 holds titles, so the sum starts at row 1; a table with only a title row, or none, sums
    // to 0.
    for (int r = 1; r < table.rowCount(); ++r)
        add(sum, table.cell(c, r));
    return sum.value();
}

double TroskoviSumaOdDoRed(const GridTable& table, int c1, int c2, int r)
{
    CellSum sum;
    for (int c = c1; c <= c2; ++c)
        add(sum, table.cell(c, r));
    return sum.value();
}

} // namespace selvana
