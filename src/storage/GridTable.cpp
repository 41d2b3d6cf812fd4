/*
 * Implements GridTable over a row-major list of m_cols * m_rows strings, where cell (c, r) sits at
 * r * m_cols + c. Each mutator checks its bounds, returns early when nothing would change and
 * otherwise ends in changed(). changed() bumps the revision and either calls the listeners at once
 * or, while a Batch is alive, leaves a pending mark that the outermost Batch's destructor turns
 * into one call. Copy construction copies only GridData, so listeners, revision and batch state
 * start fresh; assignment copies the data and notifies the target's own listeners.
 */
#include "storage/GridTable.h"

#include "base/TextForms.h"
#include "storage/TableFile.h"

#include <algorithm>
#include <utility>

namespace selvana {

GridTable::GridTable(int cols, int rows, int headerRows, int headerCols)
{
    m_cols = std::max(1, cols);
    m_rows = std::max(1, rows);
    m_headerRows = std::max(0, headerRows);
    m_headerCols = std::max(0, headerCols);
    // The current row starts on the first row below the header, kept inside the table: two header
    // rows in a one-row table give row 0.
    m_currentRow = std::min(m_headerRows, m_rows - 1);
    m_cells.resize(qsizetype(m_cols) * m_rows);
    m_colWidths.fill(kDefaultColWidth, m_cols);
}

// Copying only the GridData base leaves the copy without the source's listeners.
GridTable::GridTable(const GridTable& other) : detail::GridData(other) {}

GridTable& GridTable::operator=(const GridTable& other)
{
    if (this != &other) {
        detail::GridData::operator=(other);
        changed();
    }
    return *this;
}

void GridTable::setColCount(int cols)
{
    cols = std::max(1, cols);
    if (cols == m_cols)
        return;
    // Rows start at other offsets after the column count changes, so the list is rebuilt: going
    // from 3 to 2 columns moves cell (0,1) from index 3 to 2. Columns beyond the new count are
    // dropped, new ones start empty.
    QList<QString> cells(qsizetype(cols) * m_rows);
    const int kept = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < kept; ++c)
            cells[qsizetype(r) * cols + c] = std::move(m_cells[index(c, r)]);
    }
    m_cells = std::move(cells);
    m_colWidths.resize(cols, kDefaultColWidth);
    m_cols = cols;
    changed();
}

void GridTable::setRowCount(int rows)
{
    rows = std::max(1, rows);
    if (rows == m_rows)
        return;
    // A table sized in one step (a file read) gets just its cells; rows added one by one
    // grow the list by its own steps.
    const qsizetype cells = qsizetype(m_cols) * rows;
    // Rows are added or cut at the end of the row-major list, so resizing moves no cell.
    if (cells > 2 * m_cells.capacity())
        m_cells.reserve(cells);
    m_cells.resize(cells);
    m_rows = rows;
    clampCurrentRow();
    changed();
}

QString GridTable::cell(int c, int r) const
{
    return contains(c, r) ? m_cells.at(index(c, r)) : QString();
}

const QString& GridTable::cellRef(int c, int r) const
{
    // A static empty string, so a reference returned for a cell outside the table stays valid.
    static const QString empty;
    return contains(c, r) ? m_cells.at(index(c, r)) : empty;
}

void GridTable::setCell(int c, int r, const QString& text)
{
    if (!contains(c, r))
        return;
    QString& target = m_cells[index(c, r)];
    // An unchanged text neither bumps the revision nor calls listeners.
    if (target == text)
        return;
    target = text;
    changed();
}

void GridTable::setCell(int c, int r, QString&& text)
{
    if (!contains(c, r))
        return;
    QString& target = m_cells[index(c, r)];
    if (target == text)
        return;
    target = std::move(text);
    changed();
}

QStringList GridTable::rowTexts(int r) const
{
    if (r < 0 || r >= m_rows)
        return {};
    return m_cells.mid(index(0, r), m_cols);
}

int GridTable::colWidth(int c) const
{
    return c >= 0 && c < m_cols ? m_colWidths.at(c) : 0;
}

void GridTable::setColWidth(int c, int width)
{
    if (c < 0 || c >= m_cols || m_colWidths.at(c) == width)
        return;
    m_colWidths[c] = width;
    changed();
}

bool GridTable::hasData() const
{
    // A one-row table counts as holding data only by cell (0,0): text in (1,0) alone reports none.
    return m_rows > 1 || !m_cells.at(0).isEmpty();
}

void GridTable::ClearData()
{
    bool any = false;
    // Header rows and header columns keep their texts; the row count stays.
    for (int r = m_headerRows; r < m_rows; ++r) {
        for (int c = m_headerCols; c < m_cols; ++c) {
            QString& text = m_cells[index(c, r)];
            if (!text.isEmpty()) {
                text.clear();
                any = true;
            }
        }
    }
    if (any)
        changed();
}

void GridTable::ResetRows(int n)
{
    n = std::max(1, n);
    // A new list that keeps only the header cells: the old contents go in one release rather
    // than being emptied cell by cell.
    QList<QString> cells(qsizetype(m_cols) * n);
    // A changed row count already means a change, so the loop then stops at row n.
    bool any = n != m_rows;
    // Rows from n on only tell whether anything goes: the first text there settles it.
    for (int r = 0; r < m_rows && (r < n || !any); ++r) {
        for (int c = 0; c < m_cols; ++c) {
            const QString& text = m_cells.at(index(c, r));
            if (text.isEmpty())
                continue;
            // The sheets' running number sits in a header column, yet a sheet of one empty
            // record shows none.
            const bool header = (r < m_headerRows || c < m_headerCols) && !(n == 2 && c == 0 && r == 1);
            // Header texts of kept rows are carried over; any other text means the old contents
            // differ from the reset table. Example: one header row and column, ResetRows(2) on two
            // rows with "1" in (0,1): that cell counts as content, so the table is reset and row 1
            // ends empty.
            if (header && r < n)
                cells[index(c, r)] = text;
            else
                any = true;
        }
    }
    // Same row count and no text outside the header: nothing is replaced or notified.
    if (!any)
        return;
    m_cells = std::move(cells);
    m_rows = n;
    clampCurrentRow();
    changed();
}

void GridTable::AppendRow()
{
    // The batch makes the row growth and the selection one notification.
    Batch batch(*this);
    setRowCount(m_rows + 1);
    SelectRow(m_rows - 1);
}

void GridTable::SelectRow(int r)
{
    if (r < 0 || r >= m_rows || r == m_currentRow)
        return;
    m_currentRow = r;
    changed();
}

void GridTable::InsertRow(int r)
{
    // The current row index is left as it is, so inserting at or above it makes it name another
    // row.
    if (r < 0 || r > m_rows)
        return;
    m_cells.insert(index(0, r), m_cols, QString());
    ++m_rows;
    changed();
}

void GridTable::DeleteRow(int r)
{
    if (r < 0 || r >= m_rows)
        return;
    if (m_rows == 1) {
        // A table never has fewer than one row: the last record leaves the empty table.
        Batch batch(*this);
        for (int c = 0; c < m_cols; ++c)
            setCell(c, 0, QString());
        return;
    }
    m_cells.remove(index(0, r), m_cols);
    --m_rows;
    clampCurrentRow();
    changed();
}

void GridTable::SwapRows(int i, int j)
{
    if (i == j || i < 0 || j < 0 || i >= m_rows || j >= m_rows)
        return;
    auto first = m_cells.begin() + index(0, i);
    // The two rows' cells are swapped in place; the current row index does not follow them.
    std::swap_ranges(first, first + m_cols, m_cells.begin() + index(0, j));
    changed();
}

int GridTable::FindInColumn(int c, const QString& text)
{
    // Not const because the found row is selected. The first match from the top wins, header rows
    // included; an empty text is never found.
    if (text.isEmpty() || c < 0 || c >= m_cols)
        return -1;
    for (int r = 0; r < m_rows; ++r) {
        if (m_cells.at(index(c, r)) == text) {
            SelectRow(r);
            return r;
        }
    }
    return -1;
}

double GridTable::MaxInColumn(int c, int r0, int r1) const
{
    // The range is clipped to the table; a range left empty gives 0. Starting from row r0's own
    // value keeps an all-negative column right.
    r0 = std::max(r0, 0);
    r1 = std::min(r1, m_rows - 1);
    if (r0 > r1)
        return 0;
    double best = TextForms::parseCell(cell(c, r0));
    for (int r = r0 + 1; r <= r1; ++r)
        best = std::max(best, TextForms::parseCell(cell(c, r)));
    return best;
}

QStringList GridTable::ColumnTexts(int c) const
{
    QStringList texts;
    texts.reserve(m_rows);
    for (int r = 0; r < m_rows; ++r)
        texts.append(cell(c, r));
    return texts;
}

void GridTable::NumberRows(int c)
{
    Batch batch(*this);
    // Body rows are numbered from 1: with one header row, row 1 gets "1" and row 2 gets "2".
    for (int r = m_headerRows; r < m_rows; ++r)
        setCell(c, r, QString::number(r - m_headerRows + 1));
}

void GridTable::SortRowsNumeric(int col)
{
    if (col < 0 || col >= m_cols || m_headerRows >= m_rows)
        return;
    std::vector<std::pair<double, int>> keys;
    keys.reserve(m_rows - m_headerRows);
    // Every key is parsed before anything is built, so a cell that fails to parse leaves the table
    // as it was.
    for (int r = m_headerRows; r < m_rows; ++r)
        keys.emplace_back(TextForms::parseCell(m_cells.at(index(col, r))), r);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    bool moved = false;
    QList<QString> cells = m_cells.mid(0, index(0, m_headerRows));
    cells.reserve(m_cells.size());
    for (int i = 0; i < int(keys.size()); ++i) {
        const int from = keys[i].second;
        // Rows whose keys are already ascending keep their places: keys 3 and 1 in rows 1 and 2
        // give the order 2, 1, so moved is set.
        moved = moved || from != m_headerRows + i;
        cells.append(m_cells.mid(index(0, from), m_cols));
    }
    if (!moved)
        return;
    m_cells = std::move(cells);
    changed();
}

void GridTable::SaveToTableFile(const QString& path) const
{
    SaveTableFiles({{this, path}});
}

void GridTable::LoadFromTableFile(const QString& path)
{
    loadTableFile(*this, path);
}

int GridTable::addListener(Listener listener)
{
    // Ids start at 1 and only grow, so a removed id is not handed out again; removing an unknown
    // id does nothing.
    const int id = m_nextListenerId++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
}

void GridTable::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
}

void GridTable::clampCurrentRow()
{
    m_currentRow = std::clamp(m_currentRow, 0, m_rows - 1);
}

void GridTable::changed()
{
    ++m_revision;
    // The revision grows even inside a batch, so revision() shows changes before listeners are
    // called.
    if (m_batchDepth > 0) {
        m_pendingNotify = true;
        return;
    }
    notify();
}

void GridTable::notify()
{
    // A listener may add or remove listeners while being called.
    const auto listeners = m_listeners;
    // Because the copy is iterated, a listener removed during this round is still called in it,
    // and one added is first called on the next change.
    for (const Entry& e : listeners)
        e.listener();
}

GridTable::Batch::Batch(GridTable& table) : m_table(table)
{
    ++m_table.m_batchDepth;
}

GridTable::Batch::~Batch()
{
    // Only the end of the outermost batch calls listeners, and only if something changed
    // meanwhile.
    if (--m_table.m_batchDepth > 0 || !m_table.m_pendingNotify)
        return;
    m_table.m_pendingNotify = false;
    m_table.notify();
}

} // namespace selvana
