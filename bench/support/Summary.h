#pragma once

#include <QString>

namespace selvana::bench {

// What a figure measures: milliseconds, or a size.
enum class Unit { Ms, MiB, MB };

// Prints one figure and adds it to the closing table that scripts/bench prints (the file named
// by SELVANA_BENCH_SUMMARY, tab-separated: action, figure, baseline, ratio, aim, verdict).
// The aim is met when the ratio (or, without a baseline, the figure itself) is at most aim.
void reportRatio(const QString& action, double value, const QString& baseline, double baselineValue,
                 double aim, Unit unit = Unit::Ms);
void reportAbsolute(const QString& action, double ms, double aimMs);
// An aim in milliseconds, with the baseline of the same run beside it for scale.
void reportAbsolute(const QString& action, double ms, double aimMs, const QString& baseline,
                    double baselineMs);
// A figure beside its baseline, without an aim; note follows the figure ("(250 pages/s)").
void reportBeside(const QString& action, double ms, const QString& baseline, double baselineMs,
                  const QString& note = {});
// 10x the work costs at most 10x.
void reportScaling(const QString& action, double small, double large, double factor, Unit unit = Unit::Ms);
// A figure without an aim, reported so that it is not thrown away.
void reportFigure(const QString& action, const QString& figure);
// Peak memory beyond an empty program, against the bytes of the files opened.
void reportMemory(const QString& action, double peakMiB, double emptyMiB, double filesMiB, double aimFiles);

} // namespace selvana::bench
