#pragma once

#include "storage/TableFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace selvana {

class Folders;

// The rotating archives of the data files, one per weekday, in the archive folder.
class DailyArchive {
public:
    // 1 Sunday, 2 Monday ... 7 Saturday.
    static int weekdayNumber(const QDate& date);
    // "Nedjelja" ... "Subota"
    static QString weekdayName(int weekday);
    // "arhiva_" + N + ".fxc"
    static QString fileName(int weekday);

    // WriteDailyArchive: every file below the data folder and the local-drive folder into
    // today's archive. Silent; a failure keeps the weekday's previous archive.
    static bool writeFor(const Folders& folders, const QDate& today);

    // Every file below the folders, under its path relative to its folder, into a zip at
    // path, the data root (if any) recorded as the archive's comment. Leftovers of saves are
    // no data and are left out. The archive is written beside path, read back and checked
    // member by member before it replaces the old one; on any failure the old one stays and
    // false is returned. filter: tests put a failing device in front of the new file.
    static bool write(const QString& path, const QStringList& folders, const QString& dataRoot = {},
                      const SaveFilter& filter = {});

    // The archive comment that records a data root, and the data root an archive's comment
    // records (empty: none, as in archives of earlier versions).
    static QString originComment(const QString& dataRoot);
    static QString origin(const QString& comment);
    // Whether an archive that records this origin may be restored into the data root: an
    // archive without a record may.
    static bool isFrom(const QString& origin, const QString& dataRoot);
};

} // namespace selvana
