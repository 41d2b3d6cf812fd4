/*
 * Imports the distance tables from a folder of workbooks. For each table spec it looks for the
 * base name with .xlsx, .ods or .csv, reads the first one found with WorkbookReader, and saves it
 * as the table file in the target folder. Every table adds one line to the report, and a missing
 * source folder ends the import with a single line. A table with only a .xls file counts as
 * failed; one with no file at all is reported but counted neither way.
 */
#include "distances/DistanceImport.h"

#include "base/AppError.h"
#include "distances/DistanceTables.h"
#include "distances/WorkbookReader.h"
#include "storage/TableFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr const char16_t* kFormats[] = {u".xlsx", u".ods", u".csv"};

// A file of the folder by its name without regard to case, as on the systems the
// workbooks come from.
QString findFile(const QDir& folder, const QString& name)
{
    // An exact name is tried first, so a folder holding names that differ only in case yields that
    // one; otherwise the first entry equal to it ignoring case is used.
    const QStringList found = folder.entryList({name}, QDir::Files | QDir::CaseSensitive);
    if (!found.isEmpty())
        return folder.filePath(found.first());
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

} // namespace

DistanceImportResult importDistanceTables(const QString& sourceFolder, const QString& targetFolder)
{
    DistanceImportResult result;
    const QDir source(sourceFolder);
    if (!source.exists()) {
        result.report << u"Mapa "_s + sourceFolder + u" ne postoji."_s;
        ++result.failed;
        return result;
    }
    // Created before any save; the absolute path with a trailing slash is the prefix of every file
    // written.
    QDir().mkpath(targetFolder);
    const QString target = QDir(targetFolder).absolutePath() + u'/';
    for (const DistanceTableSpec& spec : distanceTableSpecs()) {
        const QString base = spec.base();
        QString path;
        // The first format found wins: with eu.xlsx and eu.csv both present, eu.xlsx is read.
        for (const char16_t* format : kFormats) {
            path = findFile(source, base + QString::fromUtf16(format));
            if (!path.isEmpty())
                break;
        }
        if (path.isEmpty()) {
            const QString old = findFile(source, base + u".xls"_s);
            if (!old.isEmpty()) {
                result.report
                    << QFileInfo(old).fileName() +
                           u": stari format .xls nije podržan; spremite radnu knjigu kao .xlsx ili .ods."_s;
                ++result.failed;
            } else {
                result.report << base + u": nije pronađena ("_s + base + u".xlsx, "_s + base +
                                     u".ods ili "_s + base + u".csv)."_s;
            }
            continue;
        }
        const QString name = QFileInfo(path).fileName();
        try {
            const GridTable table = WorkbookReader::read(path);
            SaveTableFiles({{&table, target + spec.file()}});
            result.report << name + u": uvezeno, redaka: "_s + QString::number(table.rowCount()) +
                                 u", stupaca: "_s + QString::number(table.colCount()) + u", u "_s + target +
                                 spec.file() + u'.';
            ++result.imported;
        } catch (const AppError& error) {
            result.report << name + u": nije uvezena ("_s + error.text() + u"); ostaje dosadašnja tablica."_s;
            ++result.failed;
        }
    }
    return result;
}

} // namespace selvana
