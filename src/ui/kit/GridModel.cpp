/*
 * Presents a GridControl's table to Qt item views as a flat table model in which view rows are
 * table rows minus the leading header rows. The first header row supplies column titles, and
 * vertical headers number rows from 1. Any valueChanged from the control resets the whole model,
 * so views re-read counts and cells instead of receiving row-level signals.
 */
#include "ui/kit/GridModel.h"

#include "forms/GridControl.h"
#include "storage/GridTable.h"

namespace selvana {

GridModel::GridModel(GridControl& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid)
{
    // A full reset is used because the model keeps no copy of the table, so after any change
    // everything is simply read again from the control.
    connect(&grid, &Control::valueChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

namespace {

// An empty table still holds one blank row; shown, it would look like a record.
bool onlyBlankRow(const GridTable& table)
{
    // Example: with 1 header row and a rowCount of 2 there is one data row, whose cells from
    // headerCols onward are then checked.
    if (table.rowCount() - table.headerRows() != 1)
        return false;
    const int row = table.headerRows();
    for (int c = table.headerCols(); c < table.colCount(); ++c)
        if (!table.cell(c, row).isEmpty())
            return false;
    return true;
}

} // namespace

int GridModel::rowCount(const QModelIndex& parent) const
{
    // An empty table therefore shows zero rows even though it still stores one blank row.
    if (parent.isValid() || onlyBlankRow(m_grid.table()))
        return 0;
    return m_grid.table().rowCount() - m_grid.table().headerRows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.table().colCount();
}

int GridModel::tableRow(int viewRow) const
{
    // Example: with 1 header row, view row 0 is table row 1; viewRow is the inverse.
    return viewRow + m_grid.table().headerRows();
}
int GridModel::viewRow(int tableRow) const
{
    return tableRow - m_grid.table().headerRows();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_grid.table().cell(index.column(), tableRow(index.row()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (m_grid.isRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_grid.table().headerRows() > 0 ? m_grid.table().cell(section, 0) : QVariant();
    // View rows are numbered from 1.
    return section + 1;
}

} // namespace selvana
