#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace selvana {

class Application;
class Folders;

// A restore from the command line, for scripted recovery, without the window:
//   --restore WEEKDAY OPTION [--subject N] [--year Y]
// WEEKDAY is 1 (Sunday) to 7 or the weekday's name, OPTION 1 to 6 as on the page.
struct RestoreRequest {
    QStringList arguments; // WEEKDAY OPTION
    QString subject;       // empty: the first subject
    QString year;          // empty: the current year
};

// Goes the page's way through the window's model: subject, year, weekday and option chosen,
// "Zamijeni" pressed. Every message goes through the program's dialogs. Returns the exit
// status: 0 when files were restored, else 1.
int runRestoreCommand(Application& app, const RestoreRequest& request);

// --verify-archives: one line per weekday with the archive's time, file count, whether every
// member reads back whole, the data root it was made from and the members no restore takes.
// Returns 0 when every archive present verifies, else 1.
int runVerifyArchives(const Folders& folders, QTextStream& out);

} // namespace selvana
