/*
 * Creates any missing folders, imports the distance tables from source into the user's tables
 * folder, and writes each report line to out as UTF-8.
 */
#include "app/ImportCommand.h"

#include "distances/DistanceImport.h"
#include "distances/DistancesWindowModel.h"
#include "storage/Folders.h"

namespace selvana {

int runImportCommand(const Folders& folders, const QString& source, std::FILE* out)
{
    folders.createMissing();
    const DistanceImportResult result =
        importDistanceTables(source, DistancesWindowModel::userTablesFolder(folders));
    for (const QString& line : result.report)
        std::fprintf(out, "%s\n", line.toUtf8().constData());
    // A folder with nothing imported also fails, even with no failures.
    return result.imported > 0 && result.failed == 0 ? 0 : 1;
}

} // namespace selvana
