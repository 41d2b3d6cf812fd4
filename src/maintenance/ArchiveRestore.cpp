#include "maintenance/ArchiveRestore.h"

#include "base/AppError.h"
#include "maintenance/DailyArchive.h"
#include "maintenance/RestoreOption.h"
#include "maintenance/ZipReader.h"
#include "storage/TableFileSet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

enum class Kind { File, Skipped, Unsafe };

// A damaged file that loading set aside (name + ".ostecen", numbered when taken): kept in
// the archive for the record, but never put back over anything.
bool isSetAside(const QString& name)
{
    static const QRegularExpression setAside(u"\\.ostecen\\d*$"_s, QRegularExpression::CaseInsensitiveOption);
    return setAside.match(name).hasMatch();
}

Kind kindOf(const QString& name)
{
    // Never written by us; on some system each of these would land outside the folder.
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return Kind::Unsafe;
    const QStringList parts = name.split(u'/');
    if (parts.contains(u".."_s) || parts.contains(u"."_s))
        return Kind::Unsafe;
    // Files of subfolders and the folder entries themselves are not restored.
    if (parts.size() > 1 || isSaveLeftover(name) || isSetAside(name))
        return Kind::Skipped;
    return Kind::File;
}

} // namespace

QStringList restoreFromArchive(const QString& archive, const RestoreOption& option, const QString& subject,
                               const QString& year, const QString& targetFolder, const SaveFilter& filter)
{
    const ZipReader reader(archive);
    if (!reader.isOpen())
        throw damaged(archive);
    // Two data roots may share the archive folder; one's files must not land in the other.
    const QString dataRoot = QFileInfo(QDir::cleanPath(targetFolder)).path();
    const QString origin = DailyArchive::origin(reader.comment());
    if (!DailyArchive::isFrom(origin, dataRoot))
        throw AppError(u"Arhivski dokument "_s + shown(archive) + u" napravljen je od podataka iz mape "_s +
                       origin + u", a program radi s mapom "_s + shown(dataRoot) + u'.' + kNothingChanged);

    QList<int> chosen;
    qint64 total = 0;
    for (int i = 0; i < reader.entries().size(); ++i) {
        const ZipReader::Entry& e = reader.entries().at(i);
        if (!option.selects(e.name, subject, year))
            continue;
        const Kind kind = kindOf(e.name);
        if (kind == Kind::Unsafe)
            throw AppError(u"U arhivskom dokumentu "_s + shown(archive) + u" dokument \""_s + e.name +
                           u"\" ima ime koje se ne može vratiti u mapu s podacima."_s + kNothingChanged);
        if (kind == Kind::Skipped)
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
        // A stale mark of a replaced book would stop it from opening, or replay an older save.
        SaveFileSet(files, InterruptedSaveFiles(paths), mark, filter);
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

QStringList unsafeEntries(const ZipReader& reader)
{
    QStringList names;
    for (const ZipReader::Entry& e : reader.entries()) {
        if (kindOf(e.name) == Kind::Unsafe)
            names << e.name;
    }
    return names;
}

} // namespace selvana
