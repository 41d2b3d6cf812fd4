#pragma once

#include "storage/GridTable.h"

#include <QByteArray>
#include <QString>

namespace selvana::WorkbookReader {

// The largest workbook we open, and the most one part of it may unpack to: beyond them a
// file is not a distance table but a mistake or an attack.
inline constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
inline constexpr qint64 kMaxPartBytes = 256LL * 1024 * 1024;

// The used range of the first sheet as the cells' texts, its first cell at (0,0); numbers
// with a decimal comma. Throws AppError with the reason in Croatian.
GridTable readXlsx(const QByteArray& bytes);
GridTable readOds(const QByteArray& bytes);
// Cells separated by ";" (or "," when the first line has no ";"), quotes as spreadsheets
// write them; UTF-8, else Windows-1250.
GridTable readCsv(const QByteArray& bytes);
// By the file's extension (.xlsx, .ods, .csv).
GridTable read(const QString& path);

} // namespace selvana::WorkbookReader
