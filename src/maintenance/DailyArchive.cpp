#include "maintenance/DailyArchive.h"

#include "maintenance/ZipPacking.h"
#include "maintenance/ZipReader.h"
#include "storage/Folders.h"
#include "storage/SafeSave.h"
#include "storage/TableFileSet.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

const QString kOrigin = u"Selvana, mapa s podacima: "_s;

// The same folder reached by another spelling or link gives the same text.
QString folderPath(const QString& folder)
{
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// The files below the folders; false when one cannot be read, since an archive without it
// would replace a complete one.
bool collect(const QStringList& folders, const QString& skip, QList<ZipMember>& members)
{
    QSet<QString> names;
    for (const QString& folder : folders) {
        const QDir base(folder);
        // Regular files only: reading a pipe or a device could block closing for ever.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path == skip || !it.fileInfo().isFile() || isSaveLeftover(it.fileName()))
                continue;
            const QString name = base.relativeFilePath(path);
            // Both folders share the archive's top level; the first of two equal names is kept.
            if (names.contains(name))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            ZipMember member{name, file.readAll(), it.fileInfo().lastModified().toSecsSinceEpoch()};
            if (file.error() != QFileDevice::NoError || member.bytes.size() != file.size())
                return false;
            names.insert(name);
            members.push_back(std::move(member));
        }
    }
    return true;
}

} // namespace

int DailyArchive::weekdayNumber(const QDate& date)
{
    return date.dayOfWeek() % 7 + 1; // Qt counts from Monday = 1 to Sunday = 7
}

QString DailyArchive::weekdayName(int weekday)
{
    static constexpr const char16_t* names[] = {u"Nedjelja", u"Ponedjeljak", u"Utorak", u"Srijeda",
                                                u"Četvrtak", u"Petak",       u"Subota"};
    return weekday >= 1 && weekday <= 7 ? QString::fromUtf16(names[weekday - 1]) : QString();
}

QString DailyArchive::fileName(int weekday)
{
    return u"arhiva_"_s + QString::number(weekday) + u".fxc"_s;
}

bool DailyArchive::writeFor(const Folders& folders, const QDate& today)
{
    if (folders.archiveFolder().isEmpty() || !QDir().mkpath(folders.archiveFolder()))
        return false;
    return write(folders.archiveFolder() + fileName(weekdayNumber(today)),
                 {folders.dataFolder(), folders.lokoFolder()}, folders.dataRoot());
}

QString DailyArchive::originComment(const QString& dataRoot)
{
    return kOrigin + QDir::toNativeSeparators(folderPath(dataRoot));
}

QString DailyArchive::origin(const QString& comment)
{
    return comment.startsWith(kOrigin) ? comment.mid(kOrigin.size()).trimmed() : QString();
}

bool DailyArchive::isFrom(const QString& origin, const QString& dataRoot)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    const QString root = folderPath(dataRoot);
    return origin.isEmpty() || QDir::fromNativeSeparators(origin).compare(root, kCase) == 0 ||
           folderPath(QDir::fromNativeSeparators(origin)).compare(root, kCase) == 0;
}

bool DailyArchive::write(const QString& path, const QStringList& folders, const QString& dataRoot,
                         const SaveFilter& filter)
{
    const QString fresh = path + u".novi"_s;
    QList<ZipMember> members;
    // An archive folder inside a data folder must not pack its own archives being written.
    if (!collect(folders, QFileInfo(fresh).absoluteFilePath(), members) || members.isEmpty())
        return false;
    const QString comment = dataRoot.isEmpty() ? QString() : originComment(dataRoot);
    const std::optional<QByteArray> packed = packZip(members, comment);
    bool good = packed && writeFileSynced(fresh, *packed, filter);
    if (good) {
        const ZipReader check(fresh);
        good = check.isOpen() && check.entries().size() == members.size() && check.comment() == comment &&
               check.verify();
    }
    good = good && replaceFile(fresh, path);
    if (!good) {
        QFile::remove(fresh);
        return false;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace selvana
