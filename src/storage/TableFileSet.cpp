#include "storage/TableFileSet.h"

#include "base/AppError.h"
#include "storage/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr QByteArrayView kMarkHeader = "selvana-potvrda 1";

// The new file of a table set's save, and of a file set's: apart, so a file set that
// replaces a table's file never meets the leftover of that table's interrupted save.
const QString kTablePending = u".novi"_s;
const QString kFilePending = u".zamjena"_s;
const QString kMark = u".potvrda"_s;

QString markPath(const QStringList& targets)
{
    return targets.constFirst() + kMark;
}

AppError cannotCreate(const QString& path)
{
    return AppError(u"Cannot Create "_s + path);
}

AppError unfinishedChange(const QString& mark)
{
    return AppError(u"Prekinuto spremanje ne može se dovršiti (zapis "_s + QDir::toNativeSeparators(mark) +
                    u"). Datoteke nisu mijenjane."_s);
}

struct Step {
    bool write = false; // otherwise remove
    qint64 size = 0;
    QString target;
};

QByteArray markText(const std::vector<Step>& steps)
{
    QByteArray text = kMarkHeader.toByteArray() + "\r\n";
    for (const Step& s : steps) {
        text += (s.write ? "W " : "D ") + QByteArray::number(s.size) + ' ' +
                QFileInfo(s.target).fileName().toUtf8() + "\r\n";
    }
    return text;
}

// The steps a mark names, or false when it is not one of ours.
bool parseMark(const QByteArray& text, const QString& folder, std::vector<Step>& steps)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kMarkHeader)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype space1 = line.indexOf(' ');
        const qsizetype space2 = line.indexOf(' ', space1 + 1);
        if (space1 != 1 || space2 < 0 || (line[0] != 'W' && line[0] != 'D'))
            return false;
        bool ok = false;
        const qint64 size = line.mid(space1 + 1, space2 - space1 - 1).toLongLong(&ok);
        const QString name = QString::fromUtf8(line.mid(space2 + 1));
        if (!ok || size < 0 || name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
            return false;
        steps.push_back({line[0] == 'W', size, QDir(folder).filePath(name)});
    }
    return !steps.empty();
}

void removePending(const std::vector<Step>& steps, const QString& pending)
{
    for (const Step& s : steps)
        QFile::remove(s.target + pending);
}

// Carries out the steps of a committed change; each step may already have been done.
void carryOut(const std::vector<Step>& steps, const QString& mark, const QString& pendingSuffix)
{
    for (const Step& s : steps) {
        if (!s.write) {
            if (QFileInfo::exists(s.target) && !QFile::remove(s.target))
                throw AppError(u"Datoteka se ne može obrisati: "_s + QDir::toNativeSeparators(s.target));
            continue;
        }
        const QString pending = s.target + pendingSuffix;
        if (QFileInfo::exists(pending)) {
            if (QFileInfo(pending).size() != s.size)
                throw unfinishedChange(mark);
            if (!replaceFile(pending, s.target))
                throw cannotCreate(s.target);
        } else if (QFileInfo(s.target).size() != s.size) {
            throw unfinishedChange(mark);
        }
    }
    syncFolder(QFileInfo(mark).absolutePath());
    // A mark that stays behind is harmless: every step it names is done, so recovery only
    // checks the sizes and removes it again.
    QFile::remove(mark);
    syncFolder(QFileInfo(mark).absolutePath());
}

} // namespace

namespace {

void saveSet(const std::vector<Step>& steps, const QList<QByteArray>& contents, const QString& mark,
             const QString& pending, const SaveFilter& filter)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.write && !writeFileSynced(s.target + pending, contents.at(qsizetype(i)), filter)) {
            removePending(steps, pending);
            throw cannotCreate(s.target);
        }
    }
    if (!SafeSave::write(mark, markText(steps))) {
        removePending(steps, pending);
        throw cannotCreate(steps.front().target);
    }
    carryOut(steps, mark, pending);
}

// The steps of the mark, or false when there is none or it is not one of ours.
bool readMark(const QString& mark, std::vector<Step>& steps)
{
    QFile file(mark);
    return QFileInfo(mark).isFile() && file.open(QIODevice::ReadOnly) &&
           parseMark(file.read(64 * 1024), QFileInfo(mark).absolutePath(), steps);
}

void recoverSet(const QString& mark, const QString& pending)
{
    std::vector<Step> steps;
    if (!readMark(mark, steps))
        throw unfinishedChange(mark);
    carryOut(steps, mark, pending);
}

bool endsWith(QStringView name, const QString& suffix)
{
    return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
}

// QSaveFile writes beside its target under the target's name + "." + six random letters.
bool isSaveFileTemporary(QStringView name)
{
    constexpr qsizetype kRandom = 6;
    const qsizetype dot = name.size() - kRandom - 1;
    if (dot <= 0 || name[dot] != u'.' || !name.left(dot).contains(u'.'))
        return false;
    const QStringView random = name.mid(dot + 1);
    return std::all_of(random.begin(), random.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

} // namespace

bool writeFileSynced(const QString& path, QByteArrayView bytes, const SaveFilter& filter)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool written = false;
    if (filter) {
        const std::unique_ptr<QIODevice> device = filter(file);
        written = device && writeFully(*device, bytes);
    } else {
        written = writeFully(file, bytes);
    }
    written = written && syncToDisk(file) && file.size() == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

void SaveTableSet(const QList<std::pair<const GridTable*, QString>>& files, const SaveFilter& filter)
{
    if (files.isEmpty())
        return;
    std::vector<Step> steps;
    QList<QByteArray> contents;
    for (const auto& [table, path] : files) {
        contents << (table ? encodeTableFile(*table) : QByteArray());
        steps.push_back({table != nullptr, contents.constLast().size(), path});
    }
    saveSet(steps, contents, files.constFirst().second + kMark, kTablePending, filter);
}

void SaveFileSet(const QList<std::pair<QByteArray, QString>>& files, const QStringList& removals,
                 const QString& mark, const SaveFilter& filter)
{
    if (files.isEmpty() && removals.isEmpty())
        return;
    std::vector<Step> steps;
    QList<QByteArray> contents;
    // Removals first: once the change is committed, nothing may replay an older save over it.
    for (const QString& path : removals) {
        steps.push_back({false, 0, path});
        contents << QByteArray();
    }
    for (const auto& [bytes, path] : files) {
        steps.push_back({true, bytes.size(), path});
        contents << bytes;
    }
    saveSet(steps, contents, mark, kFilePending, filter);
}

void RecoverFileSet(const QString& mark)
{
    if (QFileInfo::exists(mark))
        recoverSet(mark, kFilePending);
}

QStringList InterruptedSaveFiles(const QStringList& paths)
{
    // A set's new files bear its files' names, its mark the name of its first file.
    QStringList found;
    for (const QString& path : paths) {
        for (const QString& leftover : QStringList{path + kTablePending, path + kMark}) {
            const QFileInfo file(leftover);
            if (file.isFile() || file.isSymLink())
                found << leftover;
        }
    }
    return found;
}

bool isSaveLeftover(QStringView fileName)
{
    return endsWith(fileName, kTablePending) || endsWith(fileName, kFilePending) ||
           endsWith(fileName, kMark) || isSaveFileTemporary(fileName);
}

void RecoverTableSet(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString mark = markPath(paths);
    if (!QFileInfo::exists(mark)) {
        // Never committed: the old files stand, the new ones are dropped.
        for (const QString& path : paths)
            QFile::remove(path + kTablePending);
        return;
    }
    recoverSet(mark, kTablePending);
}

bool TableSetPending(const QStringList& paths)
{
    return !paths.isEmpty() && QFileInfo::exists(markPath(paths));
}

} // namespace selvana
