/*
 * Keeps named copies of the per-diem worksheet as table files in one data folder. The constructor
 * places the name field, the save button and the document list on the form and ties them to save,
 * open and remove. refresh fills the list from the folder and runs again after each save and
 * delete. chosenPath turns the list's chosen text into a path only for a listed file, so open and
 * remove do nothing for any other text.
 */
#include "distances/PerDiemDocuments.h"

#include "base/AppError.h"
#include "distances/DocumentList.h"
#include "distances/PerDiemWorksheet.h"
#include "forms/Form.h"
#include "storage/TableFile.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

const QString kExtension = u".dnv"_s;
// nameProblem refuses names longer than this many characters, but only after the character checks
// have passed.
constexpr int kMaxNameLength = 120;

} // namespace

PerDiemDocuments::PerDiemDocuments(Form& form, PerDiemWorksheet& worksheet, const QString& dataFolder)
    : m_form(form), m_worksheet(worksheet), m_folder(dataFolder)
{
    auto& name = m_form.add<TextField>(u"ed_ime"_s);
    name.setCaption(u"Spremi kao:"_s);
    auto& save = m_form.add<Button>(u"fcShapeBtn14"_s, u"S&premi"_s);
    save.setHint(u"Spremi izračun dnevnica pod zadanim imenom (npr. putovanje kroz Hrvatsku i Sloveniju "
                 u"sprema se kao \"Hrvatska_Slovenija.dnv\")"_s);
    save.onClick([this] { this->save(); });
    auto& list = m_form.add<DocumentList>(u"cb_dnv"_s);
    list.setCaption(u"Otvori:"_s);
    list.setHint(u"Otvori izračun dnevnice"_s);
    list.setEditable(false);
    list.onChoose([this] { open(); });
    list.onDoubleClick([this] { remove(); });
}

// Checks in a fixed order and returns the first message that applies: empty name; then forbidden
// characters, "..", a leading or trailing space, a trailing dot or control characters; then
// Windows-1250; then length. For example, "a..b" gets the character message, and a 121-letter
// plain name gets the length one.
QString PerDiemDocuments::nameProblem(const QString& name)
{
    if (name.isEmpty())
        return u"Nije zadano ime dokumenta."_s;
    static const QString forbidden = u"\\/:*?\"<>|"_s;
    bool bad = name.contains(u".."_s) || name.endsWith(u'.') || name.endsWith(u' ') || name.startsWith(u' ');
    for (const QChar ch : name)
        bad = bad || forbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7f;
    if (bad)
        return u"Ime dokumenta ne smije sadržavati znakove \\ / : * ? \" < > | ni \"..\", niti počinjati "
               u"ili završavati razmakom ili točkom."_s;
    if (!fitsWindows1250(name))
        return u"Ime dokumenta sadrži znak koji se ne može spremiti (izvan kodne stranice Windows-1250)."_s;
    if (name.size() > kMaxNameLength)
        return u"Ime dokumenta je predugo (najviše "_s + QString::number(kMaxNameLength) + u" znakova)."_s;
    return {};
}

void PerDiemDocuments::refresh()
{
    // Only readable regular files with the extension are listed, sorted by name. The list shows
    // them with their extension, and chosenPath appends that text to the folder unchanged.
    const QStringList files =
        QDir(m_folder).entryList({u"*"_s + kExtension}, QDir::Files | QDir::Readable, QDir::Name);
    m_form.get<ChoiceList>(u"cb_dnv").setTexts(files);
}

void PerDiemDocuments::save()
{
    const QString name = m_form.text(u"ed_ime");
    const QString problem = nameProblem(name);
    if (!problem.isEmpty()) {
        m_form.dialogs().message(problem);
        return;
    }
    // Saves the whole worksheet table. The path joins folder, name and extension with no separator
    // added.
    SaveTableFiles({{&m_worksheet.sheet(), m_folder + name + kExtension}});
    refresh();
}

QString PerDiemDocuments::chosenPath() const
{
    const auto& list = m_form.get<ChoiceList>(u"cb_dnv");
    const QString chosen = list.text();
    // Only a listed document: a typed text names no file.
    if (chosen.isEmpty() || list.indexOf(chosen) < 0)
        return {};
    return m_folder + chosen;
}

void PerDiemDocuments::open()
{
    const QString path = chosenPath();
    if (path.isEmpty())
        return;
    m_worksheet.clearTripColumns();
    // The file is loaded into a copy so that a file whose column or row count differs from the
    // worksheet's is refused before it can replace the sheet.
    GridTable loaded = m_worksheet.sheet();
    loadTableFile(loaded, path);
    // A file of another shape would leave the worksheet without its lines.
    if (loaded.colCount() != m_worksheet.sheet().colCount() ||
        loaded.rowCount() != m_worksheet.sheet().rowCount())
        throw AppError(u"File contains no data or corrupt file "_s + path);
    m_worksheet.sheet() = loaded;
    // Once the table is replaced, UkupnoSati, Privatno and TablicaUPolja(1) update the window from
    // the new contents.
    m_worksheet.UkupnoSati();
    m_form.get<NumberField>(u"ce_privatno").setValue(m_worksheet.Privatno());
    m_worksheet.TablicaUPolja(1);
}

void PerDiemDocuments::remove()
{
    const QString path = chosenPath();
    if (path.isEmpty())
        return;
    if (!m_form.dialogs().confirm(
            u"Brisanje spremljenih dnevnica"_s,
            u"Ako želite obrisati odabrani spremljeni izračun dnevnica, pritisnite \"OK\"."_s))
        return;
    // The file is deleted only after the user confirms. The list is refreshed afterwards either
    // way, so a file already gone from disk drops out of it.
    if (QFile::exists(path))
        QFile::remove(path);
    refresh();
}

} // namespace selvana
