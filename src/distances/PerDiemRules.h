#pragma once

#include <QString>

namespace selvana {

class GridTable;

// The per-diem arithmetic of the worksheet sg_dnevnice (title row, 14 lines, column 5 the
// hours of a line, 6 "Privatno"/"Poslovno", 7 the per diems). Hours are truncated to whole
// hours before they count.
namespace PerDiemRules {

inline constexpr int kFirstLine = 1;
inline constexpr int kLastLine = 14;
inline constexpr int kCountryCol = 1;
inline constexpr int kStayCol = 4;
inline constexpr int kTotalCol = 5;
inline constexpr int kKindCol = 6;
inline constexpr int kPerDiemsCol = 7;

// Whole days, and half a day from 8 hours, a whole one from 12 hours of the rest.
double BrojDnevnica(double hours);
// The hours left over that a day's per diem does not cover.
int Ostatak(double hours);
// "0", "0,5", "1", "1,5" ...
QString perDiemText(double perDiems);

// Which rule decided: 1..7 in the order they are tried, 8 for a tie of two lines,
// 9 for two lines with private hours, 0 when nothing was written.
enum Rule { NoRule = 0, TieOfTwo = 8, TwoWithPrivate = 9 };

// Distributes the per diems of the trip over the lines: total = all hours (ce_sveukupno),
// privateHours = the private stays (ce_privatno). Throws AppError with the conversion
// message for a line's hours that are no number; the table is changed only on success.
int IzracunDnevnica(GridTable& sheet, double total, double privateHours);

} // namespace PerDiemRules

} // namespace selvana
