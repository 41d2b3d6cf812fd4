/*
 * Describes the six restore choices as file-name masks, exclusions and a target folder, and
 * decides for each archived name whether a choice restores it. Masks and exclusions both have
 * "{s}" and "{y}" filled in with the subject and year before wildcard matching. A name is selected
 * only when some mask matches and no exclusion does.
 */
#include "maintenance/RestoreOption.h"

#include "maintenance/FileMask.h"
#include "storage/Folders.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

const QString kSubject = u"{s}"_s;
const QString kYear = u"{y}"_s;

// Takes each mask by value because replace changes the string in place; for subject "7",
// "{s}_vozila.vzl" becomes "7_vozila.vzl" before it is matched.
bool matchesAny(QStringView name, const QStringList& masks, const QString& subject, const QString& year)
{
    return std::any_of(masks.begin(), masks.end(), [&](QString mask) {
        return matchesFileMask(name, mask.replace(kSubject, subject).replace(kYear, year));
    });
}

} // namespace

const QList<RestoreOption>& RestoreOption::all()
{
    static const QList<RestoreOption> options = {
        {u"1. putne naloge za odabranog subjekta"_s, {u"{s}_{y}_*"_s}, {u"*_evd*"_s}, DataFolder},
        {u"2. loko-vožnje za odabranog subjekta"_s,
         {u"{s}_{y}_evd.txt"_s, u"{s}_vozila.vzl"_s},
         {u"*_nal*"_s},
         LokoFolder},
        {u"3. sve putne naloge"_s, {u"*_{y}_*"_s}, {u"*_evd*"_s}, DataFolder},
        {u"4. sve loko-vožnje"_s, {u"*_{y}_evd*"_s, u"*.vzl"_s}, {u"*_nal*"_s}, LokoFolder},
        {u"5. sve popratne dokumente putnih naloga"_s,
         {u"*.*"_s},
         {u"*evd*"_s, u"*naloz*"_s, u"*obrac*"_s, u"*.dnv"_s, u"*lok_*"_s, u"*.vzl*"_s, u"*.ini*"_s},
         DataFolder},
        {u"6. sve popratne dokumente loko-vožnji"_s, {u"lok_*"_s}, {u"*_20*"_s}, LokoFolder},
    };
    return options;
}

// Of the options in all(), only the first two carry "{s}" in a mask, so only they need a subject.
bool RestoreOption::needsSubject() const
{
    return std::any_of(masks.begin(), masks.end(), [](const QString& m) { return m.contains(kSubject); });
}

QString RestoreOption::folderIn(const Folders& folders) const
{
    return target == DataFolder ? folders.dataFolder() : folders.lokoFolder();
}

bool RestoreOption::selects(QStringView name, const QString& subject, const QString& year) const
{
    return matchesAny(name, masks, subject, year) && !matchesAny(name, exclusions, subject, year);
}

} // namespace selvana
