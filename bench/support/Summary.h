#pragma once

#include <QString>

namespace selvana::bench {

// Prints one figure and adds it to the closing table that scripts/bench prints (the file named
// by SELVANA_BENCH_SUMMARY, tab-separated: action, figure, baseline, ratio, aim, verdict).
// The aim is met when the ratio (or, without a baseline, the figure itself) is at most aim.
void reportRatio(const QString& action, double ms, const QString& baseline, double baselineMs, double aim);
void reportAbsolute(const QString& action, double ms, double aimMs);
// 10x the work costs at most 10x.
void reportScaling(const QString& action, double smallMs, double largeMs, double factor);
// A figure without an aim, reported so that it is not thrown away.
void reportFigure(const QString& action, const QString& figure);
// Peak memory beyond an empty program, against the bytes of the files opened.
void reportMemory(const QString& action, double peakMiB, double emptyMiB, double filesMiB, double aimFiles);

} // namespace selvana::bench
