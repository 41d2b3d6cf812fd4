/*
 * Checks that run outside the timed span. They stop the process with qFatal when an action left no
 * trace, and compare a saved file byte for byte with the table's encoding. They also place, or
 * look for, a marker in column 0 of row 1.
 */
#include "Checks.h"

#include "storage/GridTable.h"
#include "storage/TableFile.h"

#include <QFile>

namespace selvana::bench {

void require(bool done, const char* what)
{
    if (!done)
        qFatal("benchmark action failed: %s", what);
}

void requireSaved(const GridTable& table, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != encodeTableFile(table))
        qFatal("benchmark action failed: %s does not hold what the program holds", qPrintable(path));
}

namespace {
const QString kMark = QStringLiteral("(oznaka)");
}

void markFirstRow(GridTable& table)
{
    // A table with only its header row gets no mark, so firstRowMarked then reports false.
    if (table.rowCount() > 1)
        table.setCell(0, 1, kMark);
}

bool firstRowMarked(const GridTable& table)
{
    return table.rowCount() > 1 && table.cell(0, 1) == kMark;
}

int storedRows(const QString& path)
{
    GridTable table;
    loadTableFile(table, path);
    return table.rowCount();
}

} // namespace selvana::bench
