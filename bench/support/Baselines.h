#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace selvana::bench {

// What opening files needs at the least: read them, decode the code page, find the lines
// (views into the text: the cells' own strings are the format's cost). Returns the texts.
QList<QString> readDecodeSplit(const QStringList& paths);

// What saving the same texts needs at the least: encode, write a temporary, fsync, rename
// over the target.
void encodeWriteSyncRename(const QList<QString>& texts, const QStringList& paths);

// The resident-set high-water mark of this process, in MiB.
double peakMemoryMiB();

} // namespace selvana::bench
