#pragma once

#include <QString>

namespace selvana {
class GridTable;
}

namespace selvana::bench {

// Stops the benchmark with a message when a timed action did not do its work: a refusal must
// never be timed as a fast action.
void require(bool done, const char* what);

// The table as the program holds it is what its file holds, byte for byte: the save happened.
void requireSaved(const GridTable& table, const QString& path);

// A mark in the first row under the header that rebuilding the table replaces: before a
// rebuild that keeps the table's size, so that the check after it can tell it happened.
void markFirstRow(GridTable& table);
bool firstRowMarked(const GridTable& table);

// The rows a table file says it holds.
int storedRows(const QString& path);

} // namespace selvana::bench
