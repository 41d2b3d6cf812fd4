#include "maintenance/ArchiveRestore.h"

#include "base/AppError.h"
#include "maintenance/RestoreOption.h"
#include "maintenance/ZipReader.h"
#include "storage/TableFileSet.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// All the files of a restore together stay far below this; an archive that says otherwise
// is not one of ours (a zip bomb).
constexpr qint64 kMaxRestoreSize = qint64(1) << 30;
// Deflate cannot shrink data by more than about 1032 to 1.
constexpr qint64 kMaxRatio = 1100;

const QString kNothingChanged = u" Nijedan dokument nije zamijenjen."_s;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

AppError damaged(const QString& archive)
{
    return AppError(u"Arhivski dokument "_s + shown(archive) +
                    u" je oštećen ili nije arhiva ovog programa."_s + kNothingChanged);
}

QString markFile(const QString& targetFolder)
{
    return QDir(targetFolder).filePath(u"arhiva_vracanje.potvrda"_s);
}

// A name that would land outside the target folder: never ours, so the archive is refused.
bool escapes(const QString& name)
{
    return name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':') ||
           name.split(u'/').contains(u".."_s);
}

} // namespace

QStringList restoreFromArchive(const QString& archive, const RestoreOption& option, const QString& subject,
                               const QString& year, const QString& targetFolder)
{
    const ZipReader reader(archive);
    if (!reader.isOpen())
        throw damaged(archive);

    QList<int> chosen;
    qint64 total = 0;
    for (int i = 0; i < reader.entries().size(); ++i) {
        const ZipReader::Entry& e = reader.entries().at(i);
        if (escapes(e.name))
            throw damaged(archive);
        // Files of subfolders and the folder entries themselves are not restored.
        if (e.name.contains(u'/') || !option.selects(e.name, subject, year))
            continue;
        total += e.size;
        if (e.size > ZipReader::kMaxMemberSize || total > kMaxRestoreSize ||
            e.size > kMaxRatio * qMax<qint64>(e.packedSize, 1))
            throw damaged(archive);
        chosen.push_back(i);
    }
    if (chosen.isEmpty())
        throw AppError(u"U arhivskom dokumentu "_s + shown(archive) +
                       u" nema dokumenata za odabranu opciju."_s + kNothingChanged);

    QList<std::pair<QByteArray, QString>> files;
    QStringList paths;
    for (int i : chosen) {
        std::optional<QByteArray> bytes = reader.read(i);
        if (!bytes)
            throw damaged(archive);
        paths.push_back(QDir(targetFolder).filePath(reader.entries().at(i).name));
        files.push_back({std::move(*bytes), paths.constLast()});
    }

    const QString mark = markFile(targetFolder);
    try {
        SaveFileSet(files, mark);
    } catch (const AppError&) {
        if (QFileInfo::exists(mark))
            throw AppError(u"Zamjena dokumenata u mapi "_s + shown(targetFolder) +
                           u" nije dovršena. Program će je dovršiti pri sljedećem pokretanju."_s);
        throw AppError(u"Dokumenti iz arhive ne mogu se spremiti u mapu "_s + shown(targetFolder) + u'.' +
                       kNothingChanged);
    }
    return paths;
}

void recoverRestore(const QString& targetFolder)
{
    RecoverFileSet(markFile(targetFolder));
}

} // namespace selvana
