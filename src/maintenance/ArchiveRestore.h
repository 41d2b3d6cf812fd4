#pragma once

#include "storage/TableFile.h"

#include <QString>
#include <QStringList>

namespace selvana {

class ZipReader;
struct RestoreOption;

// Replaces the files an option selects with their copies from an archive, all or none: the
// chosen members are read and checked in full first, then written beside their targets and
// renamed into place as one change (a crash in between is finished at the next start). The
// leftovers of an interrupted save of a replaced file go within the same change.
// Only members with a plain file name that hold data are restored; leftovers of saves and
// damaged files set aside are never put back. targetFolder is a folder of a data root (its
// data or local-drive folder); an archive made from another data root is refused.
// Throws AppError with the reason and nothing changed (also when the archive holds no file
// for the option); returns the paths of the replaced files.
// filter: tests put a failing device in front of each new file.
QStringList restoreFromArchive(const QString& archive, const RestoreOption& option, const QString& subject,
                               const QString& year, const QString& targetFolder,
                               const SaveFilter& filter = {});

// Finishes a restore into the folder that a crash cut off after its commit point.
void recoverRestore(const QString& targetFolder);

// The members no restore extracts because their names could land outside the target folder
// (a path up or from the root, a drive, "\"); a restore that selects one is refused.
QStringList unsafeEntries(const ZipReader& reader);

} // namespace selvana
