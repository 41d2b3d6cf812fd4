#pragma once

#include <QString>
#include <QStringList>

namespace selvana {

// Makes the distance tables from workbooks: for each of the seven base names the first of
// base + ".xlsx", ".ods" or ".csv" found in the source folder is read and saved as the
// table file base + ".txt" in the target folder. A file that cannot be read leaves the
// earlier table file as it was.
struct DistanceImportResult {
    QStringList report; // one line per table: what was imported, or why not
    int imported = 0;
    int failed = 0; // found but not imported
};

DistanceImportResult importDistanceTables(const QString& sourceFolder, const QString& targetFolder);

} // namespace selvana
