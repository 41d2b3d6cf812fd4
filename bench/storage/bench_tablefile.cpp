// Times saving and loading a settlement-sized table of 10,000 and of 100,000 rows, each beside the
// raw work of the same bytes in the same run (encode + write + fsync + rename; read + decode +
// line split), so the figures say what the format itself costs, and how it scales.

#include "Baselines.h"
#include "BookGenerator.h"
#include "Summary.h"
#include "storage/GridTable.h"
#include "storage/TableFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace selvana;
using bench::amount;
using bench::date;
using namespace selvana::bench;

namespace {

// Settlement rows have 21 columns, indexes 0 to 20.
constexpr int kCols = 21;
constexpr int kRuns = 7;

// A fixed seed makes each call with the same row count yield the same table. Column 8, and columns
// 12, 15 and 18, stay empty, so the file also holds empty cells. Columns 7 and 9 hold packed texts
// separated by "|" and "\".
GridTable settlementBook(int rows)
{
    const QStringList names{u"Ivana Horvat"_s, u"Marko Kovačević"_s, u"Ana Babić"_s,   u"Željko Marić"_s,
                            u"Đurđa Jurić"_s,  u"Luka Novak"_s,      u"Petra Šimić"_s, u"Josip Vuković"_s};
    const QStringList places{u"Zagreb"_s, u"Split"_s,   u"Čakovec"_s, u"Osijek"_s,
                             u"Rijeka"_s, u"Šibenik"_s, u"Požega"_s,  u"Beč, Austrija"_s};
    const QStringList purposes{u"Sastanak s dobavljačem"_s, u"Seminar o zaštiti na radu"_s,
                               u"Preuzimanje opreme"_s, u"Sajam; predstavljanje proizvoda"_s};
    QRandomGenerator rng(20240301);
    const auto pick = [&rng](const QStringList& list) { return list.at(rng.bounded(int(list.size()))); };

    GridTable book(kCols, rows);
    GridTable::Batch batch(book);
    for (int r = 0; r < rows; ++r) {
        book.setCell(0, r, QString::number(r + 1));
        book.setCell(1, r, pick(names));
        book.setCell(2, r, pick(places));
        book.setCell(3, r, date(rng));
        book.setCell(4, r, date(rng));
        book.setCell(5, r, pick(purposes));
        book.setCell(6, r, amount(rng));
        // Packed expense sheets, as the settlement table holds them.
        book.setCell(7, r, u"6/2\\1|"_s + date(rng) + u'|' + amount(rng) + u"|HRK|1|\\"_s);
        book.setCell(9, r,
                     u"10/2\\1|Hrvatska|"_s + amount(rng) + u"|1|0|"_s + amount(rng) + u"|EUR|7,534567|"_s +
                         amount(rng) + u"|\\"_s);
        for (int c = 10; c < kCols; ++c) {
            if (c % 3 != 0)
                book.setCell(c, r, amount(rng));
        }
    }
    return book;
}

struct Figures {
    Pair save, load;
};

Figures measure(const QString& folder, int rows)
{
    const QString tablePath = folder + u"/obracun.txt"_s;
    const QString rawPath = folder + u"/raw.txt"_s;
    const GridTable book = settlementBook(rows);
    // Saved once before timing, so the baseline texts are exactly the bytes this format writes.
    book.SaveToTableFile(tablePath);
    const QList<QString> texts = readDecodeSplit({tablePath});

    Figures f;
    f.save = medianPair(kRuns, [&] { book.SaveToTableFile(tablePath); },
                        [&] { encodeWriteSyncRename(texts, {rawPath}); });
    // Starts with one row, as the table is reset to before every load.
    GridTable loaded(kCols, 1);
    f.load = medianPair(
        kRuns,
        [&] {
            loaded.ResetRows(1); // as the program empties a table before loading it
            loaded.LoadFromTableFile(tablePath);
        },
        [&] { readDecodeSplit({tablePath}); });
    // Compares the last load's encoding with the source table's, so a loader that is fast but
    // wrong aborts the run.
    if (encodeTableFile(loaded) != encodeTableFile(book))
        qFatal("the loaded table differs from the saved one");
    // Prints the file's size in decimal megabytes, read after the last save.
    std::printf("table file %dx%d: %.1f MB\n", kCols, rows, double(QFileInfo(tablePath).size()) / 1e6);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Both sizes use the same folder; the 100,000-row run overwrites the smaller run's files.
    const Figures small = measure(dir.path(), 10000);
    const Figures large = measure(dir.path(), 100000);
    const QString read = u"read + decode + split"_s;
    const QString write = u"encode + write + fsync + rename"_s;
    reportRatio(u"Table file 10,000 rows, load"_s, small.load.action, read, small.load.baseline, 2);
    reportRatio(u"Table file 10,000 rows, save"_s, small.save.action, write, small.save.baseline, 1.5);
    reportRatio(u"Table file 100,000 rows, load"_s, large.load.action, read, large.load.baseline, 2);
    reportRatio(u"Table file 100,000 rows, save"_s, large.save.action, write, large.save.baseline, 1.5);
    // A factor of 10 matches 10,000 against 100,000 rows.
    reportScaling(u"Table file load, 10x rows"_s, small.load.action, large.load.action, 10);
    reportScaling(u"Table file save, 10x rows"_s, small.save.action, large.save.action, 10);
    return 0;
}
