#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace selvana {

class Folders;

// One item of the restore page's radio group: which archived files it brings back and where.
struct RestoreOption {
    enum Target { DataFolder, LokoFolder };

    QString caption;
    QStringList masks;      // "{s}" stands for the subject's number, "{y}" for the year
    QStringList exclusions; // matched files that are still left out
    Target target;

    // The six options, in the order of the radio group.
    static const QList<RestoreOption>& all();

    bool needsSubject() const;
    // The folder the option's files are restored into.
    QString folderIn(const Folders& folders) const;
    // Whether an archived file name is restored by this option for the subject and year.
    bool selects(QStringView name, const QString& subject, const QString& year) const;
};

} // namespace selvana
