/*
 * Keeps the list of subjects in the grid sg_subjekti and saves it to a text file in the data
 * folder: column 0 holds each subject's number and columns 1 to 8 hold the fields in kFields
 * order. The constructor puts the grid, the subject choice list, the buttons and the entry fields
 * on the form, and load reads the file, fills the list from the table and shows the first subject.
 * Choosing an entry copies its row into the text fields. Add, save and remove write the fields
 * back into the table, save the file, rebuild the list and choose the entry again. Every choice
 * turns the book pages off through the callback, and a second, hidden grid holds a base file whose
 * names can prefill the fields.
 */
#include "orders/SubjectsPage.h"

#include "base/AppError.h"
#include "base/StorableText.h"
#include "forms/Form.h"
#include "forms/StatusTask.h"
#include "forms/Windows.h"
#include "storage/Folders.h"
#include "storage/TableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// tableFile joins this name to the data folder path by plain concatenation.
const QString kTableFile = u"subjekti.txt"_s;
// Number of the first subject in an empty table, and of any row saved without a number. Later
// subjects get the largest number plus one, so with 100 and 104 present the next is 105.
const QString kFirstNumber = u"100"_s;
// Length at which the OIB field is cut while typing.
constexpr int kOibLength = 11;
// Range of the year field nl_1, set in the constructor.
constexpr int kFirstYear = 2010;
constexpr int kLastYear = 3000;

// A form field's name and caption. Its position in kFields gives its table column: entry i is
// column i + 1.
struct FieldDef {
    const char16_t* name;
    const char16_t* caption;
};

// In the order of table columns 1 to 8.
constexpr FieldDef kFields[] = {
    {u"ed_sb_naziv", u"Naziv"},   {u"ed_sb_adresa", u"Adresa (ulica i kućni broj)"},
    {u"ed_sb_mjesto", u"Mjesto"}, {u"ed_sb_oib", u"OIB"},
    {u"ed_sb_pbr", u"PBR"},       {u"ed_sb_tel", u"tel."},
    {u"ed_sb_fax", u"fax"},       {u"ed_sb_internet", u"Internet"},
};
constexpr int kFieldCount = int(std::size(kFields));
// Column 0 is the subject number, so the fields fill exactly the remaining columns. subjectChosen,
// setFields and saveCurrentRow all depend on field i mapping to column i + 1.
static_assert(kFieldCount == SubjectsPage::kColumns - 1);

// The index is not checked; callers pass 0 to kFieldCount - 1.
QString fieldName(int i)
{
    return QString::fromUtf16(kFields[i].name);
}

// Columns of the Dravik base.
enum BaseColumn {
    // Column indices into the base table as it is loaded into sg_baza; the gaps are columns this
    // page does not read.
    BaseName = 1,
    BaseStreet = 3,
    BaseHouseNumber = 4,
    BasePostCode = 5,
    BasePlace = 6,
    BaseOib = 21,
    BaseWeb = 24
};

// Runs a change of the table; when it fails (a save that cannot be written) the table goes
// back to what it was, so it still matches its file and the choice list.
template <class Change> void keepTableOnError(GridTable& table, Change change)
{
    // A full copy of the table is taken first. Only AppError restores it, and the exception is
    // rethrown, so the caller still sees the failure.
    const GridTable before = table;
    try {
        change();
    } catch (const AppError&) {
        table = before;
        throw;
    }
}

} // namespace

SubjectsPage::SubjectsPage(Form& main, const Folders& folders, bool readOnly, Windows& windows,
                           std::function<void(bool)> setBookPagesEnabled)
    : m_main(main), m_folders(folders), m_readOnly(readOnly),
      m_setBookPagesEnabled(std::move(setBookPagesEnabled))
{
    // The subject grid starts with kColumns columns and one row; load resets and refills it.
    main.add<GridControl>(u"sg_subjekti"_s, kColumns, 1);

    auto& list = main.add<ChoiceList>(u"cb_subjekti"_s, false);
    list.setCaption(u"Subjekt"_s);
    list.setEditable(false);
    // A pick by the user runs the same path as chooseEntry.
    list.onChoose([this] { subjectChosen(); });

    // nl_1 is looked up, not added, so the form must already hold it. A new year turns the book
    // pages off, as a new subject does.
    auto& year = main.get<NumberField>(u"nl_1");
    year.setRange(kFirstYear, kLastYear);
    year.onChange([this] { m_setBookPagesEnabled(false); });

    auto& loko = main.add<Button>(u"bt_loko"_s, u"Loko-vožnje"_s);
    loko.setHint(u"Otvori loko-vožnje za odabranog subjekta i godinu"_s);
    loko.onClick([&windows] { windows.open(Windows::Window::Loko, 0); });

    main.add<Button>(u"fcShapeBtn24"_s, u"&Dodaj"_s).onClick([this] { add(); });
    auto& del = main.add<Button>(u"fcShapeBtn25"_s, u"&Obriši"_s);
    del.setHint(u"Pažnja: brisanjem subjekta brišu se i svi njegovi evidentirani nalozi i loko-vožnje."_s);
    del.onClick([this] { remove(); });
    main.add<Button>(u"fcShapeBtn26"_s, u"S&premi"_s).onClick([this] { save(); });

    // The entry fields are added here, before anything looks them up by name: setFields,
    // saveCurrentRow, baseChosen and the OIB handler.
    declareEntryFields();

    auto& base = main.add<ChoiceList>(u"cb_baza"_s);
    base.setCaption(u"Popuni iz Baza.csv"_s);
    base.setText(u"Odabrati ..."_s);
    base.onChoose([this] { baseChosen(); });
    // One hidden cell, which loadBase replaces with the whole base file.
    main.add<GridControl>(u"sg_baza"_s, 1, 1).setVisible(false);
}

void SubjectsPage::declareEntryFields()
{
    for (const FieldDef& def : kFields) {
        auto& field = m_main.add<TextField>(QString::fromUtf16(def.name));
        field.setCaption(QString::fromUtf16(def.caption));
        // Each field uses StorableText::check, the same check setFields runs on all texts before
        // writing any of them.
        field.setValidator([](const QString& text) { StorableText::check(text); });
    }
    // The OIB has 11 digits: longer input is cut as it is typed.
    auto& oib = m_main.get<TextField>(u"ed_sb_oib");
    // Pasting 13 digits keeps the first 11. If setText fires onChange again, the length is then 11
    // and the handler does nothing more.
    oib.onChange([&oib] {
        if (oib.text().size() > kOibLength)
            oib.setText(oib.text().left(kOibLength));
    });
}

// --- start-up ---

void SubjectsPage::load()
{
    m_main.guard([this] {
        GridTable& t = table();
        // With no file the table keeps one blank row, which hasData reports as no subject.
        t.ResetRows(1);
        if (QFileInfo::exists(tableFile())) {
            loadSavedTableFile(t, tableFile(), !m_readOnly);
            // A file written with fewer columns still gets every field.
            if (t.colCount() < kColumns)
                t.setColCount(kColumns);
        }
        fillChoiceList();
        // The first row is shown only when a subject exists; otherwise the fields keep their
        // texts.
        if (!isEmpty())
            chooseEntry(0);
    });
}

void SubjectsPage::showFieldsWhenEmpty()
{
    // The checkbox is ticked exactly when there is no subject yet, so the entry fields are open
    // for the first one.
    m_main.get<CheckBox>(u"cb_subjekti_panel_polja").setChecked(isEmpty());
}

void SubjectsPage::loadBase()
{
    const QString path = m_main.text(u"ed_pst_lokacija_baze");
    // An empty or missing path returns without touching the base grid or its list.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    m_main.guard([this, &path] {
        GridTable& base = m_main.table(u"sg_baza");
        // Starting from one row keeps the grid in a known state before the file replaces its
        // contents.
        base.ResetRows(1);
        base.LoadFromTableFile(path);
        base.DeleteRow(0); // the title row
        QStringList names;
        if (base.hasData()) {
            // Empty names are skipped, so the list can be shorter than the table. baseChosen
            // therefore finds a row by its name, not by its position in the list.
            for (const QString& name : base.ColumnTexts(BaseName))
                if (!name.isEmpty())
                    names.push_back(name);
        }
        m_main.get<ChoiceList>(u"cb_baza").setTexts(names);
    });
}

// --- the current subject ---

GridTable& SubjectsPage::table()
{
    // The same grid that isEmpty, currentNumber and currentName reach through the const path.
    return m_main.table(u"sg_subjekti");
}
QString SubjectsPage::tableFile() const
{
    return m_folders.dataFolder() + kTableFile;
}
bool SubjectsPage::isEmpty() const
{
    return !m_main.get<GridControl>(u"sg_subjekti").table().hasData();
}
ChoiceList& SubjectsPage::subjectList() const
{
    return m_main.get<ChoiceList>(u"cb_subjekti");
}

// cell takes the column first and the row second; column 0 of the current row is the number.
QString SubjectsPage::currentNumber() const
{
    const GridTable& t = m_main.get<GridControl>(u"sg_subjekti").table();
    return t.cell(0, t.currentRow());
}

QString SubjectsPage::currentName() const
{
    const GridTable& t = m_main.get<GridControl>(u"sg_subjekti").table();
    return t.cell(1, t.currentRow());
}

// Each entry shows the name (column 1) and carries the number (column 0) as its value.
// subjectChosen finds the row by that value, so two subjects may look alike in the list, but only
// one row matches each number.
void SubjectsPage::fillChoiceList()
{
    const GridTable& t = table();
    QList<ChoiceList::Entry> entries;
    // The empty table has no subject, so no (empty) entry either.
    if (t.hasData()) {
        for (int r = 0; r < t.rowCount(); ++r)
            entries.push_back({t.cell(1, r), t.cell(0, r)});
    }
    subjectList().setEntries(std::move(entries));
}

void SubjectsPage::chooseEntry(int index)
{
    // subjectChosen is called directly after the index is set, so the fields, the caption and the
    // book pages always follow the new index.
    subjectList().setCurrentIndex(index);
    subjectChosen();
}

void SubjectsPage::subjectChosen()
{
    GridTable& t = table();
    // The chosen entry's value is a number, looked up in column 0.
    const int row = t.FindInColumn(0, subjectList().currentValue());
    // When no row has that number, the fields and caption stay as they were and only the book
    // pages are turned off.
    if (row >= 0) {
        QStringList texts;
        for (int c = 1; c < kColumns; ++c)
            texts.push_back(t.cell(c, row));
        setFields(texts);
        // The window caption carries the chosen subject's name in angle brackets.
        m_main.setCaption(u"Rovar irorov <"_s + t.cell(1, row) + u'>');
    }
    // Another subject means another book: it must be opened again.
    m_setBookPagesEnabled(false);
}

void SubjectsPage::setFields(const QStringList& texts)
{
    // Check all first, so a text the fields refuse leaves none of them changed.
    for (const QString& text : texts)
        StorableText::check(text);
    // texts.value(i) gives an empty string past the list's end, so setFields({}) clears every
    // field.
    for (int i = 0; i < kFieldCount; ++i)
        m_main.get<TextField>(fieldName(i)).setText(texts.value(i));
}

// --- add, save, delete ---

void SubjectsPage::add()
{
    // done is reached only on success. The early returns and a thrown AppError skip the closing
    // message.
    StatusTask status(m_main, u"Dodajem ..."_s);
    const QString name = m_main.text(u"ed_sb_naziv");
    if (name.isEmpty()) {
        m_main.dialogs().message(u"Polje \"Naziv\" ne smije biti prazno"_s);
        return;
    }
    GridTable& t = table();
    // Names are compared exactly in column 1, so the same name with different spacing or case
    // counts as new.
    if (t.FindInColumn(1, name) >= 0) { // the existing subject becomes current
        m_main.dialogs().message(u"Ovaj \"Naziv\"  već postoji, ne smije biti duplih."_s);
        return;
    }
    // The new row and its file write succeed or fail together; on failure the table returns to the
    // copy taken before the row was added.
    keepTableOnError(t, [&] {
        if (!t.hasData()) {
            // An empty table still has its one blank row, which becomes subject 100 without
            // appending.
            t.setCell(0, 0, kFirstNumber);
        } else {
            // Read before appending: a number that is no number stops the add unchanged.
            const double largest = t.MaxInColumn(0, 0, t.rowCount() - 1);
            t.AppendRow();
            // Numbers 100, 101 and 105 give 106. floor drops any fraction a stored number might
            // carry before adding 1.
            t.setCell(0, t.currentRow(), QString::number(qint64(std::floor(largest)) + 1));
        }
        // The number and the fields both go to the current row, so the new row's fields land
        // beside its number.
        saveCurrentRow();
    });
    status.done(u"Dodajem - kraj."_s);
}

void SubjectsPage::save()
{
    // A save that fails puts the table back as it was, so it still matches the file and the list.
    keepTableOnError(table(), [this] { saveCurrentRow(); });
}

void SubjectsPage::saveCurrentRow()
{
    StatusTask status(m_main, u"Spremam ..."_s);
    GridTable& t = table();
    const int row = t.currentRow();
    {
        // The batch ends at the closing brace, before the file is written.
        GridTable::Batch batch(t);
        // Only a row with no number gets one here, such as the blank row of an empty table.
        if (t.cell(0, row).isEmpty())
            t.setCell(0, row, kFirstNumber);
        for (int i = 0; i < kFieldCount; ++i)
            t.setCell(i + 1, row, m_main.text(fieldName(i)));
    }
    // The whole table is written each time, not only the changed row.
    t.SaveToTableFile(tableFile());

    // The list is rebuilt from the table and its entry found again by number, because the name in
    // this row may just have been edited.
    const QString number = t.cell(0, row);
    fillChoiceList();
    const auto& entries = subjectList().entries();
    int index = -1;
    for (int i = 0; i < entries.size() && index < 0; ++i)
        if (entries[i].value == number)
            index = i;
    // An index of -1, if no entry matches, goes on to chooseEntry unchanged.
    chooseEntry(index);
    status.done(u"Spremam završio."_s);
}

// Collects files in the data and loko folders whose names start with the number and an underscore,
// including hidden and system files, sorted by name within each folder. For number 100, "100_x"
// matches but "1000_x" does not.
QStringList SubjectsPage::subjectFiles(const QString& number) const
{
    QStringList files;
    // Without a number the prefix would be "_" alone and catch files of no subject.
    if (number.isEmpty())
        return files;
    const QString prefix = number + u'_';
    for (const QString& folder : {m_folders.dataFolder(), m_folders.lokoFolder()}) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            if (name.startsWith(prefix, Qt::CaseSensitive))
                files.push_back(dir.filePath(name));
    }
    return files;
}

void SubjectsPage::remove()
{
    Dialogs& dialogs = m_main.dialogs();
    if (!dialogs.confirm(u"Brisanje subjekata"_s,
                         u"Ako želite obrisati odabranog subjekta, pritisnite \"OK\"."_s))
        return;
    // The second question is asked only when the subject has files of its own.
    const QStringList files = subjectFiles(currentNumber());
    if (!files.isEmpty() &&
        !dialogs.confirm(
            u"Brisanje evidencije"_s,
            u"Za odabranog subjekta već je rađena evidencija. Brisanjem subjekta obrisat će se i ta "
            u"evidencija. Ako i dalje želite obrisati odabranog subjekta, pritisnite \"OK\"."_s))
        return;
    // The subject's files are removed before its row, and each is checked for existence first.
    for (const QString& file : files)
        if (QFileInfo::exists(file))
            QFile::remove(file);

    GridTable& t = table();
    // Deleting the last subject resets the table to one blank row and removes the file, rather
    // than saving an empty table.
    if (t.rowCount() < 2) {
        t.ResetRows(1);
        QFile::remove(tableFile());
        subjectList().setText(QString());
        setFields({});
        // The deleted subject's name must not stay in the title.
        m_main.setCaption(u"Selvana"_s);
    } else {
        // Only the row deletion and its save are rolled back on failure; files already removed
        // stay removed.
        keepTableOnError(t, [&] {
            t.DeleteRow(t.currentRow());
            t.SaveToTableFile(tableFile());
        });
    }
    fillChoiceList();
    // The list is rebuilt and its first entry shown. After the last subject is gone the list is
    // empty.
    chooseEntry(0);
}

void SubjectsPage::baseChosen()
{
    GridTable& base = m_main.table(u"sg_baza");
    // The base list's text is the chosen name, looked up again in the name column of the base
    // grid.
    const int row = base.FindInColumn(BaseName, m_main.text(u"cb_baza"));
    if (row < 0)
        return;
    // One space between street and house number, none when either is missing.
    QStringList street{base.cell(BaseStreet, row), base.cell(BaseHouseNumber, row)};
    // "Ilica" and "5" give "Ilica 5"; "Ilica" with an empty number gives "Ilica" with no trailing
    // space.
    street.removeAll(QString());
    // Telephone and fax are not in the base: they stay as typed.
    setFields({base.cell(BaseName, row), street.join(u' '), base.cell(BasePlace, row),
               base.cell(BaseOib, row), base.cell(BasePostCode, row), m_main.text(u"ed_sb_tel"),
               m_main.text(u"ed_sb_fax"), base.cell(BaseWeb, row)});
}

} // namespace selvana
