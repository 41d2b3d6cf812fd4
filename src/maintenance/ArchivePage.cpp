/*
 * Builds the archive sub-page: a list of the seven weekdays, a radio group with one caption per
 * restore option, and a button that runs restore. restore checks the choices in order: weekday,
 * archive file on disk, option, then subject if the option needs one. Each refusal shows a message
 * and leaves lastRestored at -1. After that, restoreFromArchive replaces the files, and the
 * restored hook reloads them before the count is reported. recoverInterrupted finishes restores
 * cut off in the data and loko folders.
 */
#include "maintenance/ArchivePage.h"

#include "forms/Form.h"
#include "maintenance/ArchiveRestore.h"
#include "maintenance/DailyArchive.h"
#include "maintenance/RestoreOption.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace selvana {

ArchivePage::ArchivePage(Form& form, const Folders& folders, Hooks hooks)
    : m_form(form), m_folders(folders), m_hooks(std::move(hooks))
{
    form.add<Label>(u"Label105"_s, u"Odaberite arhivski dokument"_s);

    // The entries carry the numbers 1 to 7 as values. restore turns the value back into a number
    // for the archive's file name.
    auto& weekdays = form.add<ChoiceList>(u"cb_pst_arhiva"_s, false);
    weekdays.setEditable(false);
    QList<ChoiceList::Entry> entries;
    for (int n = 1; n <= 7; ++n)
        entries.push_back({DailyArchive::weekdayName(n), QString::number(n)});
    weekdays.setEntries(entries);
    weekdays.setHint(u"Program automatski pravi arhivu prilikom zatvaranja.\r\n::::::::::::::::::::\r\n"
                     u"Ako je danas nedjelja, \r\nonda je arhivski dokument spremljen u subotu noviji od "
                     u"onoga spremljenog u petak.\r\n::::::::::::::::::::"_s);

    QStringList captions;
    for (const RestoreOption& option : RestoreOption::all())
        captions.push_back(option.caption);
    auto& options = form.addRadioGroup(u"rg_pst_arhiva"_s, captions);
    options.setCaption(u"Želim zamijeniti sljedeće dokumente dokumentima iz arhive"_s);
    // The first option is preselected, so the index is normally valid.
    options.setIndex(0);

    auto& replace = form.add<Button>(u"fcShapeBtn57"_s, u"Zamijeni"_s);
    replace.setHint(u"Zamijeni postojeće dokumente s dokumentima iz arhive prema odabranim opcijama"_s);
    replace.onClick([this] { restore(); });
}

void ArchivePage::restore()
{
    // Reset first, so every early return and every error thrown by restoreFromArchive leaves -1.
    m_lastRestored = -1;
    const QString weekday = m_form.itemValue(u"cb_pst_arhiva");
    if (weekday.isEmpty()) {
        m_form.dialogs().message(u"Nije odabran arhivski dokument!"_s);
        return;
    }
    const QString archive = m_folders.archiveFolder() + DailyArchive::fileName(weekday.toInt());
    if (!QFileInfo(archive).isFile()) {
        m_form.dialogs().message(u"Na odabrani dan u tjednu nema spremljenog arhivskog dokumenta!"_s);
        return;
    }
    const int index = m_form.get<RadioGroup>(u"rg_pst_arhiva").index();
    // No option chosen: it returns without a message.
    if (index < 0)
        return;
    const RestoreOption& option = RestoreOption::all().at(index);
    const QString subject = m_hooks.subject();
    // Without a subject the masks of options 1 and 2 would select nothing, silently.
    if (option.needsSubject() && subject.isEmpty()) {
        m_form.dialogs().message(u"Nije odabran subjekt!"_s);
        return;
    }
    const QStringList restored =
        restoreFromArchive(archive, option, subject, m_form.text(u"nl_1"), option.folderIn(m_folders));
    m_lastRestored = int(restored.size());
    // What is loaded would otherwise be saved over the restored files.
    m_hooks.restored(restored);
    m_form.dialogs().message(u"Iz arhive je vraćeno dokumenata: "_s + QString::number(restored.size()) +
                             u'.');
}

void ArchivePage::recoverInterrupted()
{
    // Each folder is recovered in its own m_form.guard call, the data folder first, then the loko
    // folder.
    for (const QString& folder : {m_folders.dataFolder(), m_folders.lokoFolder()})
        m_form.guard([&folder] { recoverRestore(folder); });
}

} // namespace selvana
