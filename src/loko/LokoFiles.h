#pragma once

#include <QList>
#include <QString>

namespace selvana {

class Folders;

// The subject and year the window is bound to, and the names of their files in KVA_LOK.
struct LokoBinding {
    QString subject; // may be empty: no subject chosen in the main window
    QString subjectName;
    int year = 0;

    QString vehiclesFile(const Folders& folders) const;
    QString driveLogFile(const Folders& folders) const;
    QString driveLogFile(const Folders& folders, int otherYear) const;
    // The years whose drive log of this subject exists, in ascending order.
    QList<int> loggedYears(const Folders& folders) const;
};

namespace loko {
inline constexpr char16_t kEmployeesFile[] = u"lok_djelatnici.txt";
inline constexpr char16_t kJobsFile[] = u"lok_poslovi.txt";
inline constexpr char16_t kRoutesFile[] = u"lok_relacije.txt";
} // namespace loko

} // namespace selvana
