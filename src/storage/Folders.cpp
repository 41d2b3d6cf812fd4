/*
 * Works out the folders of a run and creates the ones needed for saving. The data root and the
 * archive folder are taken from a command-line option, then an environment variable, then a
 * default; the tables folder comes from the executable's place. Every result passes through
 * withSlash, so the Folders accessors can append a file or folder name directly. The constructor
 * normalises the given texts again, so hand-made values get the same form.
 */
#include "storage/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

QString withSlash(const QString& folder)
{
    // An empty folder stays empty rather than becoming "/".
    if (folder.isEmpty())
        return folder;
    // On Windows "C:\Data" becomes "C:/Data/"; a text already ending in "/" gets no second one.
    QString clean = QDir::fromNativeSeparators(folder);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

// A per-user location that is always absolute: a folder relative to the working directory
// would move with every start.
QString userLocation(QStandardPaths::StandardLocation type)
{
    const QString located = QStandardPaths::writableLocation(type);
    // writableLocation can give an empty text when the platform has no such place; that case and a
    // relative answer take the home-based fallback.
    if (!located.isEmpty() && QDir::isAbsolutePath(located))
        return withSlash(located);
    QString fallback = withSlash(QDir::homePath()) + u".local/share/"_s;
    // The program's own folder in it, as the located one has, never the shared folder itself.
    if (type == QStandardPaths::AppDataLocation) {
        for (const QString& part : {QCoreApplication::organizationName(), QCoreApplication::applicationName()})
            if (!part.isEmpty())
                fallback += part + u'/';
    }
    return fallback;
}

} // namespace

Folders::Folders(const QString& dataRoot, const QString& archiveFolder, const QString& tablesFolder)
    : m_root(withSlash(dataRoot)), m_archive(withSlash(archiveFolder)), m_tables(withSlash(tablesFolder))
{}

void Folders::createMissing() const
{
    // mkpath also creates missing parent folders; its result is not checked, so a failure here
    // only shows later when saving.
    for (const QString& folder : {dataFolder(), lokoFolder(), m_archive})
        if (!folder.isEmpty())
            QDir().mkpath(folder);
}

QString Folders::resolveDataRoot(const QString& option, const QString& exeDir)
{
    // A relative option is made absolute against the current working directory at this moment.
    if (!option.isEmpty())
        return withSlash(QDir(option).absolutePath());
    const QString fromEnv = qEnvironmentVariable("SELVANA_HOME");
    if (!fromEnv.isEmpty())
        return withSlash(QDir(fromEnv).absolutePath());
    // A portable copy keeps its data beside the executable.
    if (!exeDir.isEmpty() && QDir(exeDir).exists(u"KVA_PUT"_s))
        return withSlash(exeDir);
    return userLocation(QStandardPaths::AppDataLocation);
}

QString Folders::resolveArchiveFolder(const QString& option)
{
    if (!option.isEmpty())
        return withSlash(QDir(option).absolutePath());
    const QString fromEnv = qEnvironmentVariable("SELVANA_ARCHIVE");
    if (!fromEnv.isEmpty())
        return withSlash(QDir(fromEnv).absolutePath());
    // Without option or variable, the archive lies under a fixed subfolder of the shared per-user
    // data location.
    return userLocation(QStandardPaths::GenericDataLocation) + u"Brenvald/Ostrel/"_s;
}

QString Folders::resolveTablesFolder(const QString& exeDir)
{
    const QString beside = withSlash(exeDir) + u"Tablice/"_s;
    // Tables in a "Tablice" folder beside the executable win; otherwise the path configured at
    // build time, relative to the executable's folder, is used.
    if (QDir(beside).exists())
        return beside;
    const QString installed = QDir(exeDir).absoluteFilePath(QStringLiteral(SELVANA_TABLES_FROM_BIN));
    return withSlash(QDir::cleanPath(installed));
}

} // namespace selvana
