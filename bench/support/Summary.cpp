#include "Summary.h"

#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace selvana::bench {

namespace {

QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1) + u" ms"_s;
}

QString times(double v)
{
    return QString::number(v, 'f', 2) + u"×"_s;
}

QString verdict(bool met)
{
    return met ? u"met"_s : u"NOT MET"_s;
}

void row(const QStringList& cells)
{
    std::printf("  %-44s %12s | %-40s %8s | aim %-10s %s\n", qPrintable(cells[0]), qPrintable(cells[1]),
                qPrintable(cells[2]), qPrintable(cells[3]), qPrintable(cells[4]), qPrintable(cells[5]));
    std::fflush(stdout);
    const QString path = qEnvironmentVariable("SELVANA_BENCH_SUMMARY");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(cells.join(u'\t').toUtf8() + '\n');
}

} // namespace

void reportRatio(const QString& action, double actionMs, const QString& baseline, double baselineMs, double aim)
{
    const double ratio = baselineMs > 0 ? actionMs / baselineMs : 0;
    row({action, ms(actionMs), baseline + u": "_s + ms(baselineMs), times(ratio), u"≤ "_s + times(aim),
         verdict(ratio <= aim)});
}

void reportAbsolute(const QString& action, double actionMs, double aimMs)
{
    row({action, ms(actionMs), u"—"_s, u"—"_s, u"≤ "_s + ms(aimMs), verdict(actionMs <= aimMs)});
}

void reportScaling(const QString& action, double smallMs, double largeMs, double factor)
{
    const double ratio = smallMs > 0 ? largeMs / smallMs : 0;
    row({action, ms(largeMs), u"1/"_s + QString::number(factor) + u" of the work: "_s + ms(smallMs), times(ratio),
         u"≤ "_s + times(factor), verdict(ratio <= factor)});
}

void reportFigure(const QString& action, const QString& figure)
{
    row({action, figure, u"—"_s, u"—"_s, u"—"_s, u"reported"_s});
}

void reportMemory(const QString& action, double peakMiB, double emptyMiB, double filesMiB, double aimFiles)
{
    const double ratio = filesMiB > 0 ? (peakMiB - emptyMiB) / filesMiB : 0;
    row({action, QString::number(peakMiB, 'f', 1) + u" MiB"_s,
         u"empty %1 MiB + files × %2 MiB"_s.arg(emptyMiB, 0, 'f', 1).arg(filesMiB, 0, 'f', 1),
         times(ratio) + u" files"_s, u"≤ "_s + times(aimFiles) + u" files"_s, verdict(ratio <= aimFiles)});
}

} // namespace selvana::bench
