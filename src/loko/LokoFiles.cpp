/*
 * Builds the names of a subject's vehicle file and per-year drive logs inside the loko folder, and
 * lists the years whose drive logs exist there by reading those file names back.
 */
#include "loko/LokoFiles.h"

#include "storage/Folders.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace selvana {

QString LokoBinding::vehiclesFile(const Folders& folders) const
{
    return folders.lokoFolder() + subject + u"_vozila.vzl"_s;
}

QString LokoBinding::driveLogFile(const Folders& folders) const
{
    return driveLogFile(folders, year);
}

QString LokoBinding::driveLogFile(const Folders& folders, int otherYear) const
{
    return folders.lokoFolder() + subject + u'_' + QString::number(otherYear) + u"_evd.txt"_s;
}

QList<int> LokoBinding::loggedYears(const Folders& folders) const
{
    QList<int> years;
    const QString prefix = subject + u'_';
    const QString suffix = u"_evd.txt"_s;
    const QStringList names = QDir(folders.lokoFolder()).entryList({prefix + u"*"_s + suffix}, QDir::Files);
    for (const QString& name : names) {
        // Exactly <subject>_<four digits>_evd.txt: "100_2013_evd.txt" is not a file of subject 10.
        const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        bool ok = false;
        const int year = middle.toInt(&ok);
        // The round trip rejects middles that toInt accepts but that are not plain digits: "+201"
        // parses to 201 and has four characters, yet prints back as "201".
        if (ok && middle.size() == 4 && QString::number(year) == middle)
            years.push_back(year);
    }
    std::sort(years.begin(), years.end());
    return years;
}

} // namespace selvana
