/*
 * Formats each benchmark figure into six cells: action, figure, baseline, ratio, aim and verdict.
 * row prints them as an aligned line on stdout. It also appends them tab-separated to the file
 * named by SELVANA_BENCH_SUMMARY when that variable is set. The report functions differ in how
 * they fill the baseline, ratio and aim cells. They also differ in whether the verdict compares a
 * ratio or the figure itself against the aim.
 */
#include "Summary.h"

#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace selvana::bench {

namespace {

QString ms(double v)
{
    // Look-ups take microseconds: they keep their digits.
    return QString::number(v, 'f', v < 0.1 ? 4 : v < 10 ? 2 : 1) + u" ms"_s;
}

QString shown(double v, Unit unit)
{
    switch (unit) {
    case Unit::Ms: return ms(v);
    case Unit::MiB: return QString::number(v, 'f', 1) + u" MiB"_s;
    case Unit::MB: return QString::number(v, 'f', 2) + u" MB"_s;
    }
    return QString();
}

QString times(double v)
{
    return QString::number(v, 'f', 2) + u"×"_s;
}

QString verdict(bool met)
{
    return met ? u"met"_s : u"NOT MET"_s;
}

// A zero or negative baseline yields a ratio of 0, which meets any aim that is not negative.
double ratioOf(double value, double baseline)
{
    return baseline > 0 ? value / baseline : 0;
}

void row(const QStringList& cells)
{
    std::printf("  %-52s %12s | %-44s %8s | aim %-12s %s\n", qPrintable(cells[0]), qPrintable(cells[1]),
                qPrintable(cells[2]), qPrintable(cells[3]), qPrintable(cells[4]), qPrintable(cells[5]));
    // Flushed at once, so each line appears as soon as it is reported even when stdout is
    // buffered.
    std::fflush(stdout);
    const QString path = qEnvironmentVariable("SELVANA_BENCH_SUMMARY");
    if (path.isEmpty())
        return;
    QFile file(path);
    // Each row opens the file in append mode, so rows from separate benchmark processes add up in
    // one file. If the file cannot be opened, the row goes to stdout only.
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(cells.join(u'\t').toUtf8() + '\n');
}

} // namespace

void reportRatio(const QString& action, double value, const QString& baseline, double baselineValue,
                 double aim, Unit unit)
{
    const double ratio = ratioOf(value, baselineValue);
    row({action, shown(value, unit), baseline + u": "_s + shown(baselineValue, unit), times(ratio),
         u"≤ "_s + times(aim), verdict(ratio <= aim)});
}

void reportAbsolute(const QString& action, double actionMs, double aimMs)
{
    row({action, ms(actionMs), u"—"_s, u"—"_s, u"≤ "_s + ms(aimMs), verdict(actionMs <= aimMs)});
}

void reportAbsolute(const QString& action, double actionMs, double aimMs, const QString& baseline,
                    double baselineMs)
{
    row({action, ms(actionMs), baseline + u": "_s + ms(baselineMs), times(ratioOf(actionMs, baselineMs)),
         u"≤ "_s + ms(aimMs), verdict(actionMs <= aimMs)});
}

void reportBeside(const QString& action, double actionMs, const QString& baseline, double baselineMs,
                  const QString& note)
{
    row({action, note.isEmpty() ? ms(actionMs) : ms(actionMs) + u' ' + note,
         baseline + u": "_s + ms(baselineMs), times(ratioOf(actionMs, baselineMs)), u"—"_s, u"reported"_s});
}

// The large figure is compared with the small one against the work factor: small 12 ms, large 100
// ms and factor 10 give 8.33×, which meets ≤ 10.00×.
void reportScaling(const QString& action, double small, double large, double factor, Unit unit)
{
    const double ratio = ratioOf(large, small);
    row({action, shown(large, unit),
         u"1/"_s + QString::number(factor) + u" of the work: "_s + shown(small, unit), times(ratio),
         u"≤ "_s + times(factor), verdict(ratio <= factor)});
}

void reportFigure(const QString& action, const QString& figure)
{
    row({action, figure, u"—"_s, u"—"_s, u"—"_s, u"reported"_s});
}

void reportMemory(const QString& action, double peakMiB, double emptyMiB, double filesMiB, double aimFiles)
{
    // Only the memory above the empty program counts: peak 120, empty 40 and files 20 MiB give
    // (120 - 40) / 20 = 4.00× files.
    const double ratio = ratioOf(peakMiB - emptyMiB, filesMiB);
    row({action, shown(peakMiB, Unit::MiB),
         u"empty %1 MiB + files × %2 MiB"_s.arg(emptyMiB, 0, 'f', 1).arg(filesMiB, 0, 'f', 1),
         times(ratio) + u" files"_s, u"≤ "_s + times(aimFiles) + u" files"_s, verdict(ratio <= aimFiles)});
}

} // namespace selvana::bench
