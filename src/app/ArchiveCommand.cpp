/*
 * Two command-line entries for the daily archives. runRestoreCommand checks the weekday and option
 * arguments and requires an existing data folder. It then starts the program and drives the main
 * window model control by control. Any AppError is shown through the dialogs and gives exit status
 * 1. runVerifyArchives writes one tab-separated line for each weekday archive. It returns 1 when
 * any present archive fails verification.
 */
#include "app/ArchiveCommand.h"

#include "app/Application.h"
#include "app/PrintCommand.h"
#include "base/AppError.h"
#include "maintenance/ArchivePage.h"
#include "maintenance/ArchiveRestore.h"
#include "maintenance/DailyArchive.h"
#include "maintenance/RestoreOption.h"
#include "maintenance/ZipReader.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

const QString kUsage =
    u"Upotreba: selvana --data-dir MAPA --restore DAN OPCIJA [--subject SUBJEKT] [--year GODINA]\n"
    u"DAN: 1 (nedjelja) do 7 (subota) ili naziv dana, OPCIJA: 1 do 6"_s;

// The weekday by number or by name, 0 when it is neither.
int weekdayOf(const QString& text)
{
    // A number must be from 1 to 7 ("9" gives 0). Text that is not a number is matched against
    // weekdayName without regard to case.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        return n >= 1 && n <= 7 ? n : 0;
    for (int d = 1; d <= 7; ++d) {
        if (DailyArchive::weekdayName(d).compare(text, Qt::CaseInsensitive) == 0)
            return d;
    }
    return 0;
}

void run(Application& app, const RestoreRequest& request)
{
    if (request.arguments.size() != 2)
        throw AppError(kUsage);
    const int weekday = weekdayOf(request.arguments.at(0));
    bool ok = false;
    const int option = request.arguments.at(1).toInt(&ok);
    // The option runs from 1 to the count of restore options. The radio button index is option -
    // 1, so option 1 clicks "rg_pst_arhiva_0".
    if (weekday == 0 || !ok || option < 1 || option > int(RestoreOption::all().size()))
        throw AppError(kUsage);
    // A mistyped folder must not be created as an empty data folder.
    if (!QFileInfo(app.folders().dataFolder()).isDir())
        throw AppError(u"Mapa s podacima ne postoji: "_s +
                       QDir::toNativeSeparators(app.folders().dataFolder()));
    if (!app.start())
        throw AppError(u"Program nije pokrenut."_s);

    // Subject and year are chosen before the weekday and option, so the later choices apply to
    // that subject and year.
    MainWindowModel& w = app.main();
    if (!request.subject.isEmpty())
        chooseSubject(w, request.subject);
    if (!request.year.isEmpty())
        chooseYear(w, request.year);
    w.choose(u"cb_pst_arhiva", DailyArchive::weekdayName(weekday));
    w.click(QString(u"rg_pst_arhiva_"_s + QString::number(option - 1)));
    w.click(u"fcShapeBtn57");
}

} // namespace

int runRestoreCommand(Application& app, const RestoreRequest& request)
{
    try {
        run(app, request);
    } catch (const AppError& error) {
        app.environment().dialogs->message(error.text());
        return 1;
    }
    // Exit 0 only when the archive model reports at least one restored file.
    return app.main().archive().lastRestored() > 0 ? 0 : 1;
}

int runVerifyArchives(const Folders& folders, QTextStream& out)
{
    int status = 0;
    for (int d = 1; d <= 7; ++d) {
        const QString path = folders.archiveFolder() + DailyArchive::fileName(d);
        out << DailyArchive::fileName(d) << '\t' << DailyArchive::weekdayName(d) << '\t';
        const QFileInfo file(path);
        if (!file.isFile()) {
            out << u"nema arhive\n"_s;
            continue;
        }
        const ZipReader reader(path);
        const bool good = reader.verify();
        // Once an archive fails, status stays 1; archives that are missing do not change it.
        status = good ? status : 1;
        out << file.lastModified().toString(u"dd.MM.yyyy HH:mm"_s) << '\t'
            << (reader.isOpen() ? u"datoteka: "_s + QString::number(reader.entries().size())
                                : u"datoteka: -"_s)
            << '\t' << (good ? u"ispravna"_s : u"OŠTEĆENA"_s);
        if (reader.isOpen()) {
            // What a restore would refuse, said here too.
            const QString origin = DailyArchive::origin(reader.comment());
            out << u"\tpodaci: "_s << (origin.isEmpty() ? u"nije zapisano"_s : origin);
            if (!DailyArchive::isFrom(origin, folders.dataRoot()))
                out << u" (druga mapa s podacima, vraćanje nije moguće)"_s;
            // The listed entries are the ones unsafeEntries reports for the archive.
            if (const QStringList odd = unsafeEntries(reader); !odd.isEmpty())
                out << u"\tne vraća se: "_s << odd.join(u", "_s);
        }
        out << '\n';
    }
    out.flush();
    return status;
}

} // namespace selvana
