#include "maintenance/DailyArchive.h"

#include "maintenance/TwoThreads.h"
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

#include <optional>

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

// A file to pack, under its name in the archive.
struct Found {
    QString name;
    QString path;
    qint64 size = 0;
    qint64 modified = 0;
};

// The files below the folders, in the order they go into the archive.
QList<Found> collect(const QStringList& folders, const QString& skip)
{
    QList<Found> found;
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
            names.insert(name);
            found.push_back(
                {name, path, it.fileInfo().size(), it.fileInfo().lastModified().toSecsSinceEpoch()});
        }
    }
    return found;
}

// The file read whole and deflated; nothing when it cannot be read, since an archive without
// it would replace a complete one.
std::optional<DeflatedMember> readAndDeflate(const Found& f)
{
    QFile file(f.path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        return std::nullopt;
    return deflateMember({f.name, bytes, f.modified});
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
    // An archive folder inside a data folder must not pack its own archives being written.
    const QList<Found> files = collect(folders, QFileInfo(fresh).absoluteFilePath());
    if (files.isEmpty())
        return false;
    // Read and deflated on two threads, the largest files first so that both end together.
    const QList<int> order = largestFirst(files.size(), [&files](int i) { return files.at(i).size; });
    QList<DeflatedMember> members(files.size());
    DeflatedMember* const filled = members.data(); // each thread fills its own, the list untouched
    if (!runOnTwoThreads(order, [&files, filled](int, int i) {
            std::optional<DeflatedMember> member = readAndDeflate(files.at(i));
            if (member)
                filled[i] = std::move(*member);
            return member.has_value();
        }))
        return false;

    const QString comment = dataRoot.isEmpty() ? QString() : originComment(dataRoot);
    std::optional<QByteArray> packed = packDeflated(members, comment);
    bool good = packed && writeFileSynced(fresh, *packed, filter);
    packed.reset();
    if (good) {
        const ZipReader check(fresh);
        good = check.isOpen() && check.comment() == comment && check.entries().size() == members.size();
        for (qsizetype i = 0; good && i < members.size(); ++i) {
            const ZipReader::Entry& e = check.entries().at(i);
            good = e.name == members.at(i).name && e.size == members.at(i).size;
        }
        members.clear();
        good = good && check.verify();
    }
    // The new archive is on the disk before the rename. The folder is not synced after it: a
    // crash before the system writes the rename out leaves the previous archive, whole.
    if (good && replaceFile(fresh, path))
        return true;
    QFile::remove(fresh);
    return false;
}

} // namespace selvana
