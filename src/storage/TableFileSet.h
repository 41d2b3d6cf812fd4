#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "storage/TableFile.h"

namespace selvana {

class GridTable;

// Tables that belong together (an order book's two files) change as one, surviving a crash at
// any instant: every new file is written in full beside its target (target + ".novi") and
// synced, then a mark naming the change is written atomically (first target + ".potvrda"),
// then the files are renamed into place and the mark removed. The mark is the commit point:
// without it the old files stand, with it the next RecoverTableFiles finishes the renames.
//
// A null table removes its file within the same change. Throws AppError "Cannot Create " + path
// (the old files whole) on a failed write, or as encodeTableFile before any file is touched.
void SaveTableSet(const QList<std::pair<const GridTable*, QString>>& files, const SaveFilter& filter = {});

// Finishes a change that a crash interrupted after its mark, or drops the leftovers of one
// that never reached it. Call before reading the files. Throws AppError when the leftovers do
// not describe a change that can be finished; the files are then left as they are.
void RecoverTableSet(const QStringList& paths);

// The same for files given as their bytes (a restore from an archive), with the mark at a
// path of the caller's choice in the files' folder. The new files are written beside their
// targets under another name than a table set's, and removals (files of that folder) go
// within the same change, before the files are put in place. Throws AppError
// "Cannot Create " + path.
void SaveFileSet(const QList<std::pair<QByteArray, QString>>& files, const QStringList& removals,
                 const QString& mark, const SaveFilter& filter = {});
// Finishes or drops a change of SaveFileSet whose mark is given; nothing when there is none.
void RecoverFileSet(const QString& mark);

// The leftovers of interrupted table-set saves of these files: their new files not yet in
// place and the marks named after them. Replacing the files by other means makes them stale,
// and a stale mark would stop the files from being opened.
QStringList InterruptedSaveFiles(const QStringList& paths);

// Whether a file name is one that a save under way or cut off leaves beside its target (a
// new file not yet in place, a mark, a QSaveFile temporary): never data of its own.
bool isSaveLeftover(QStringView fileName);

// Whether a change to these files is under way or was cut off (readers that must not write
// use this instead of recovering).
bool TableSetPending(const QStringList& paths);

} // namespace selvana
