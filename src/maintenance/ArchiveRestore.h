#pragma once

#include <QString>
#include <QStringList>

namespace selvana {

struct RestoreOption;

// Replaces the files an option selects with their copies from an archive, all or none: the
// chosen members are read and checked in full first, then written beside their targets and
// renamed into place as one change (a crash in between is finished at the next start).
// Only members with a plain file name are restored. Throws AppError with the reason and
// nothing changed (also when the archive holds no file for the option); returns the paths of
// the replaced files.
QStringList restoreFromArchive(const QString& archive, const RestoreOption& option, const QString& subject,
                               const QString& year, const QString& targetFolder);

// Finishes a restore into the folder that a crash cut off after its commit point.
void recoverRestore(const QString& targetFolder);

} // namespace selvana
