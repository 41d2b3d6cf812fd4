/*
 * Runs the drive log on a form: a grid table of drives, twelve entry fields bound to its columns 1
 * to 12, two choice lists of drives, three remembered text lists with their pickers, and the Add,
 * Delete and Save buttons. Data comes from the log file into the grid through load, goes from a
 * row into the fields through showRow, and goes back from the fields into the current row through
 * EvidencijaPoljaTablica before writeLog stores the whole table. m_fieldsRow records which row the
 * fields hold, so Save refuses fields that belong to no row. cb_evidencija is patched entry by
 * entry only while m_driveListsRevision matches the table's revision; otherwise it is refilled.
 * Each update of it also rebuilds the vehicle's list.
 */
#include "loko/DriveLog.h"

#include "base/AppError.h"
#include "base/StorableText.h"
#include "base/TextForms.h"
#include "expenses/HomeCurrency.h"
#include "forms/Clock.h"
#include "forms/Form.h"
#include "loko/LokoColumns.h"
#include "loko/LokoFiles.h"
#include "storage/Folders.h"
#include "storage/TableFile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace selvana {

using namespace loko;

namespace {

// The grid that holds the log; table() looks it up by this name on every call.
const QString kTable = u"sg_evidencija"_s;
// Each entry of both drive lists shows employee, date and route, and carries the drive number as
// its value, which EvidencijaOtvoriBroj looks up in column DriveNumber.
const QString kAllDrives = u"cb_evidencija"_s;
const QString kVehicleDrives = u"cb_voznje_vozilo"_s;

// Chooses which control declareFields adds, and how showRow and EvidencijaPoljaObrisi set it.
enum class FieldKind { Date, Text, Number };

// The twelve fields bound to columns 1 to 12, in column order: the order matters, since
// each number set fires the formulas that derive from it before the stored result is set.
struct DriveField {
    const char16_t* name;
    const char16_t* caption;
    FieldKind kind;
    // decimals and grouping are passed on only for Number fields.
    int decimals;
    bool grouping;
};

constexpr DriveField kFields[] = {
    {u"evd_1", u"Datum", FieldKind::Date, 0, false},
    {u"ed_evd_djelatnik", u"Djelatnik", FieldKind::Text, 0, false},
    {u"ce_brojac_od", u"Brojač - početak", FieldKind::Number, 0, true},
    {u"ce_brojac_do", u"Brojač - kraj", FieldKind::Number, 0, true},
    {u"ce_brojac_km", u"Km", FieldKind::Number, 2, true},
    {u"ce_kn_km", u"[kn]/km", FieldKind::Number, 2, false},
    {u"ce_iznos", u"Iznos", FieldKind::Number, 2, true},
    {u"ce_ostali", u"Ostali trošak", FieldKind::Number, 2, false},
    {u"ce_ukupno", u"Ukupno", FieldKind::Number, 2, true},
    {u"ed_evd_posao", u"Opis posla", FieldKind::Text, 0, false},
    {u"ed_evd_relacija", u"Relacija", FieldKind::Text, 0, false},
    {u"evd_vrijeme", u"Vrijeme (od-do)", FieldKind::Text, 0, false},
};
// Ties the table to the column enum, so fieldName(c) for c from DriveDate (1) to DriveTime (12)
// always indexes kFields in range.
static_assert(std::size(kFields) == DriveTime);

// The column is 1-based; only columns 1 to 12 have a field.
QString fieldName(int column)
{
    return QString::fromUtf16(kFields[column - 1].name);
}

// A remembered list: the field whose texts it keeps, its table, file and picker.
struct ListDef {
    // The TextField whose texts are remembered; it must already be declared when declareLists
    // runs.
    const char16_t* field;
    const char16_t* table;
    const char16_t* file;
    const char16_t* picker;
    const char16_t* hint;
};

// Each list gets a one-column grid, and a file under the loko folder.
constexpr ListDef kLists[] = {
    {u"ed_evd_djelatnik", u"sg_djelatnici", kEmployeesFile, u"cb_evd_djelatnik",
     u"Lista djelatnika\r\n::::::::::::::::::\r\nLista se automatski puni nakon izlaska iz polja."},
    {u"ed_evd_posao", u"sg_poslovi", kJobsFile, u"cb_evd_posao",
     u"Lista poslova\r\n::::::::::::::::::\r\nLista se automatski puni nakon izlaska iz polja."},
    {u"ed_evd_relacija", u"sg_relacije", kRoutesFile, u"cb_evd_relacija",
     u"Lista relacija\r\n::::::::::::::::::\r\nLista se automatski puni nakon izlaska iz polja."},
};

// "dd.mm.yyyy" and a real day, else the conversion message; the empty text is today.
QDate storedDate(const QString& text, const QDate& today)
{
    // A drive stored without a date shows today instead of failing.
    if (text.isEmpty())
        return today;
    const QDate date = QDate::fromString(text, u"dd.MM.yyyy"_s);
    // Exactly ten characters are required, as in "15.03.2013"; a day that does not exist, such as
    // 31.02.2013, fails isValid.
    if (text.size() != 10 || !date.isValid())
        throw AppError(u"'"_s + text + u"' nije ispravan datum."_s);
    return date;
}

// Month first, so that one employee's drives sort by month and day: 15.03.2013 gives 03.15.2013.
QString entryText(const GridTable& t, int row)
{
    // Expects the stored "dd.mm.yyyy" form. Employee "Ana", date "15.03.2013" and route
    // "Zagreb-Split" give "Ana // 03.15.2013. // Zagreb-Split", with a dot after the year.
    const QString date = t.cell(DriveDate, row);
    const QStringView d(date);
    return t.cell(DriveEmployee, row) + u" // "_s + d.mid(3, 2) + u'.' + d.mid(0, 2) + u'.' + d.mid(6, 4) +
           u'.' + u" // "_s + t.cell(DriveRoute, row);
}

ChoiceList::Entry driveEntry(const GridTable& t, int row)
{
    return {entryText(t, row), t.cell(DriveNumber, row)};
}

// Returns the first row whose cell equals the text exactly. An empty text never matches, so
// hasDrivesOf("") is false.
int findRow(const GridTable& table, int column, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.cell(column, r) == text)
            return r;
    return -1;
}

} // namespace

// Ties a list's definition to its grid table and the LookupList kept on that table. texts() gives
// nothing while the table has no data.
struct DriveLog::RememberedList {
    const ListDef& def;
    GridTable& table;
    LookupList list;

    RememberedList(const ListDef& d, GridTable& t, const QString& path)
        : def(d), table(t), list(t, path, 1, true)
    {}
    QStringList texts() const { return table.hasData() ? list.keys() : QStringList(); }
};

DriveLog::DriveLog(Form& form, Clock& clock, const Folders& folders, const LokoBinding& binding,
                   bool readOnly, std::function<QString()> selectedVehicle)
    : m_form(form), m_clock(clock), m_folders(folders), m_binding(binding), m_readOnly(readOnly),
      m_selectedVehicle(std::move(selectedVehicle))
{
    // Only the controls are declared here; load and loadLists fill them later.
    declare();
}

DriveLog::~DriveLog() = default;

void DriveLog::declare()
{
    // The log grid, with all fourteen columns and one row.
    m_form.add<GridControl>(kTable, DriveColumnCount, 1);
    m_form.add<Label>(u"lb_evidencija"_s, u"EVIDENCIJA"_s);
    m_form.add<Label>(u"lb_odabir_vozila"_s, u"Odabrati vozilo"_s);
    m_form.add<Label>(u"lb_pronalazenje"_s, u"A) Pronalaženje loko-vožnje iz lista:"_s);
    m_form.add<Label>(u"lb_unos"_s, u"B) Dodavanje, mjenjanje i brisanje podataka:"_s);

    const std::pair<const QString&, const char16_t*> driveLists[] = {
        {kAllDrives, u"djelatnik/datum/relacija (sve loko-vožnje)"},
        {kVehicleDrives, u"lista djelatnik/datum/relacija  (loko-vožnje za odabrano vozilo)"},
    };
    for (const auto& entry : driveLists) {
        const QString& name = entry.first;
        auto& list = m_form.add<ChoiceList>(name);
        list.setCaption(QString::fromUtf16(entry.second));
        list.setEditable(false);
        // The name is captured by copy, so each list opens the drive whose number its chosen entry
        // carries.
        list.onChoose([this, name = entry.first] { EvidencijaOtvoriBroj(name); });
    }
    // This order is required: declareLists and declareFormulas fetch the fields by name, so they
    // must run after declareFields.
    declareFields();
    declareLists();
    declareFormulas();

    struct ButtonDef {
        const char16_t* name;
        const char16_t* caption;
        const char16_t* hint;
        void (DriveLog::*action)();
    };
    // Each button calls its member function through the pointer captured in its click handler.
    const ButtonDef buttons[] = {
        {u"fcShapeBtn1", u"Dodaj", u"Dodaj novi prazan nalog", &DriveLog::EvidencijaDodaj},
        {u"fcShapeBtn2", u"Obriši", u"Obriši nalog", &DriveLog::remove},
        {u"fcShapeBtn3", u"Spremi", u"Spremi izmjenu ", &DriveLog::EvidencijaSpremi},
    };
    for (const ButtonDef& def : buttons) {
        auto& button = m_form.add<Button>(QString::fromUtf16(def.name), QString::fromUtf16(def.caption));
        button.setHint(QString::fromUtf16(def.hint));
        button.onClick([this, action = def.action] { (this->*action)(); });
    }
}

void DriveLog::declareFields()
{
    for (const DriveField& def : kFields) {
        const QString name = QString::fromUtf16(def.name);
        Control* control = nullptr;
        switch (def.kind) {
        case FieldKind::Date: control = &m_form.add<DateField>(name); break;
        case FieldKind::Text: {
            auto& field = m_form.add<TextField>(name);
            // Every text field is checked with StorableText::check before its text is accepted.
            field.setValidator([](const QString& text) { StorableText::check(text); });
            control = &field;
            break;
        }
        case FieldKind::Number: {
            auto& field = m_form.add<NumberField>(name, def.decimals);
            field.setGrouping(def.grouping);
            control = &field;
            break;
        }
        }
        // The control is set in every case, since the switch covers all three kinds. Captions
        // start in kuna; showHomeCurrency relabels them later.
        control->setCaption(HomeCurrency::kuna().caption(def.caption));
    }
}

void DriveLog::showHomeCurrency(const HomeCurrency& currency)
{
    // Only captions with a bracket name the currency, here "[kn]/km"; the other captions stay as
    // they are.
    for (const DriveField& def : kFields)
        if (QStringView(def.caption).contains(u'['))
            m_form.control(QString::fromUtf16(def.name)).setCaption(currency.caption(def.caption));
}

void DriveLog::declareLists()
{
    for (const ListDef& def : kLists) {
        auto& grid = m_form.add<GridControl>(QString::fromUtf16(def.table), 1, 1);
        // unique_ptr keeps each RememberedList at a fixed address while m_lists grows, which the
        // onLeave handler's &remembered needs.
        m_lists.push_back(std::make_unique<RememberedList>(
            def, grid.table(), m_folders.lokoFolder() + QString::fromUtf16(def.file)));
        RememberedList& remembered = *m_lists.back();
        auto& picker = m_form.add<ChoiceList>(QString::fromUtf16(def.picker), false);
        picker.setEditable(false);
        picker.setHint(QString::fromUtf16(def.hint));
        auto& field = m_form.get<TextField>(QString::fromUtf16(def.field));
        // Choosing a picker text copies it into the field.
        picker.onChoose([&picker, &field] { field.setText(picker.text()); });
        // EvidencijaUnosSpremi: a new text is remembered when the field is left.
        field.onLeave([this, &remembered, &picker, &field] {
            // The picker is refilled only when autoAdd reports an addition; in read-only mode
            // nothing is remembered.
            if (m_readOnly || !remembered.list.autoAdd(field.text()))
                return;
            picker.setTexts(remembered.texts());
        });
    }
}

// The chain runs from start and end to km, then to amount, then to total. For example, start 1000
// and end 1250 give km 250; a rate of 2.50 gives amount 625.00; other costs of 30 give total
// 655.00.
void DriveLog::declareFormulas()
{
    auto& start = m_form.get<NumberField>(u"ce_brojac_od");
    auto& end = m_form.get<NumberField>(u"ce_brojac_do");
    auto& km = m_form.get<NumberField>(u"ce_brojac_km");
    auto& rate = m_form.get<NumberField>(u"ce_kn_km");
    auto& amount = m_form.get<NumberField>(u"ce_iznos");
    auto& other = m_form.get<NumberField>(u"ce_ostali");
    auto& total = m_form.get<NumberField>(u"ce_ukupno");
    // Each result is read from the shown (rounded) inputs and rounded as its field shows it.
    const auto kmRule = [&] { km.setValue(end.value() - start.value()); };
    const auto amountRule = [&] { amount.setValue(km.value() * rate.value()); };
    const auto totalRule = [&] { total.setValue(amount.value() + other.value()); };
    start.onChange(kmRule);
    end.onChange(kmRule);
    km.onChange(amountRule);
    rate.onChange(amountRule);
    amount.onChange(totalRule);
    other.onChange(totalRule);
}

GridTable& DriveLog::table() const
{
    return m_form.get<GridControl>(kTable).table();
}

QString DriveLog::file() const
{
    // The path is asked of the binding on every call.
    return m_binding.driveLogFile(m_folders);
}

void DriveLog::load()
{
    GridTable& t = table();
    // Starting from one empty row with all columns, a missing file leaves an empty log.
    t.ResetRows(1);
    t.setColCount(DriveColumnCount);
    QString problem;
    if (QFileInfo::exists(file())) {
        // The error is held back, so the columns, the selection, m_fieldsRow and the drive lists
        // are still set for a broken file; it is thrown at the end.
        try {
            loadSavedTableFile(t, file(), !m_readOnly);
        } catch (const AppError& error) {
            problem = error.text();
        }
        // A file with fewer columns is widened, so DriveVehicle cells exist.
        if (t.colCount() < DriveColumnCount)
            t.setColCount(DriveColumnCount);
    }
    t.SelectRow(0);
    m_fieldsRow = -1; // the fields still hold a drive of the log before
    refillDriveLists();
    if (!problem.isEmpty())
        throw AppError(problem);
}

void DriveLog::loadLists()
{
    for (const auto& remembered : m_lists) {
        // A missing file leaves the list as it was; a broken one is reported, the others load.
        if (!QFileInfo::exists(remembered->list.path()))
            continue;
        m_form.guard([&] {
            QString problem;
            try {
                remembered->list.load(!m_readOnly);
            } catch (const AppError& error) {
                problem = error.text();
            }
            // The picker is refilled even when the load failed, before the error is thrown on.
            remembered->list.fitColumns();
            m_form.get<ChoiceList>(QString::fromUtf16(remembered->def.picker)).setTexts(remembered->texts());
            if (!problem.isEmpty())
                throw AppError(problem);
        });
    }
}

void DriveLog::showCurrent()
{
    // The fields are cleared first, so a drive that fails to read leaves them empty.
    EvidencijaPoljaObrisi();
    if (table().hasData())
        EvidencijaTablicaPolja();
    else
        m_fieldsRow = 0;
}

void DriveLog::refillDriveLists()
{
    const GridTable& t = table();
    QList<ChoiceList::Entry> entries;
    if (t.hasData()) {
        entries.reserve(t.rowCount());
        for (int r = 0; r < t.rowCount(); ++r)
            entries.push_back(driveEntry(t, r));
    }
    auto& all = m_form.get<ChoiceList>(kAllDrives);
    all.setEntries(std::move(entries));
    all.setText(QString());
    // Recording the revision lets later changes made here patch the list instead of refilling it.
    m_driveListsRevision = t.revision();
    refillVehicleDrives();
}

bool DriveLog::driveListsInStep() const
{
    return m_driveListsRevision == table().revision();
}

// Selecting a row may advance the revision; the list still counts as matching only if it did
// before.
void DriveLog::keepDriveListsInStep(bool wasInStep)
{
    if (wasInStep)
        m_driveListsRevision = table().revision();
}

void DriveLog::followRows(bool wasInStep, RowChange change, std::initializer_list<int> rows)
{
    const GridTable& t = table();
    auto& all = m_form.get<ChoiceList>(kAllDrives);
    // The entry count the list must have had. After an insert that leaves 5 rows, before is 4;
    // after a removal that leaves 4 rows, before is 5.
    const int before = t.rowCount() + (change == RowChange::Removed) - (change == RowChange::Inserted);
    // A log that gains its first drive or loses its last one is no change of a row here.
    if (!wasInStep || !t.hasData() || all.count() != before) {
        refillDriveLists();
        return;
    }
    // Spremi passes rows 0 and the current one, because row 0 may have just received the number
    // "1". When the current row is 0 too, it is replaced twice.
    for (int row : rows) {
        switch (change) {
        case RowChange::Inserted: all.insertEntry(row, driveEntry(t, row)); break;
        case RowChange::Replaced: all.replaceEntry(row, driveEntry(t, row)); break;
        case RowChange::Removed: all.removeEntry(row); break;
        }
    }
    all.setText(QString());
    m_driveListsRevision = t.revision();
    refillVehicleDrives();
}

// Rebuilt whole on each call, from rows whose vehicle cell equals the selected vehicle exactly.
void DriveLog::refillVehicleDrives()
{
    const GridTable& t = table();
    const QString vehicle = m_selectedVehicle();
    QList<ChoiceList::Entry> entries;
    if (t.hasData()) {
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.cell(DriveVehicle, r) == vehicle)
                entries.push_back({entryText(t, r), t.cell(DriveNumber, r)});
    }
    auto& list = m_form.get<ChoiceList>(kVehicleDrives);
    list.setEntries(std::move(entries));
    list.setText(QString());
}

bool DriveLog::hasDrivesOf(const QString& vehicle) const
{
    const GridTable& t = table();
    return t.hasData() && findRow(t, DriveVehicle, vehicle) >= 0;
}

void DriveLog::EvidencijaDodaj()
{
    GridTable& t = table();
    const bool inStep = driveListsInStep();
    // Read before adding the row: a number that is no number stops the add with nothing changed.
    const double last = t.MaxInColumn(DriveNumber, 0, t.rowCount() - 1);
    {
        GridTable::Batch batch(t);
        // An empty log reuses its single blank row instead of appending one.
        if (t.hasData())
            t.AppendRow();
        else
            t.SelectRow(0);
        const int row = t.currentRow();
        // Drive numbers 3, 7 and 5 give 8 for the new drive.
        t.setCell(DriveNumber, row, QString::number(std::llround(last + 1)));
        t.setCell(DriveVehicle, row, m_selectedVehicle());
    }
    // The cleared fields now belong to the new row, so Spremi writes them into it.
    EvidencijaPoljaObrisi();
    m_fieldsRow = t.currentRow();
    followRows(inStep, RowChange::Inserted, {t.currentRow()});
}

void DriveLog::EvidencijaSpremi()
{
    GridTable& t = table();
    // Fields left cleared by a drive that could not be read must not be written over it.
    if (m_fieldsRow != t.currentRow())
        throw AppError(u"Loko-vožnja broj "_s + t.cell(DriveNumber, t.currentRow()) +
                       u" nije prikazana jer njezin zapis nije ispravan, pa se ne sprema. "
                       u"Obrišite je ili otvorite drugu loko-vožnju."_s);
    const bool inStep = driveListsInStep();
    {
        GridTable::Batch batch(t);
        // A log whose first row has no number gets "1" there.
        if (t.cell(DriveNumber, 0).isEmpty())
            t.setCell(DriveNumber, 0, u"1"_s);
        // Saving assigns the drive to the vehicle chosen now.
        t.setCell(DriveVehicle, t.currentRow(), m_selectedVehicle());
        // The fields go into the row before writeLog, so the file holds them.
        EvidencijaPoljaTablica();
    }
    writeLog();
    followRows(inStep, RowChange::Replaced, {0, t.currentRow()});
}

void DriveLog::remove()
{
    if (!m_form.dialogs().confirm(u"Brisanje zapisa u evidenciji"_s,
                                  u"Ako želite obrisati odabrani zapis, pritisnite \"OK\"."_s))
        return;
    GridTable& t = table();
    const bool inStep = driveListsInStep();
    // Written at once, so a deleted drive does not come back with the next opening; the log
    // in memory follows only once the file has, so a failed write leaves the drive on show
    // and current, and the next "Spremi" cannot put its fields into the drive after it.
    const int row = t.currentRow();
    // The deletion is made on a copy, so the table in memory is changed only after the save.
    GridTable after = t;
    after.DeleteRow(row); // the only row is emptied instead
    after.SaveToTableFile(file());
    t = after;
    followRows(inStep, RowChange::Removed, {row});
    // The drive now current is shown, or cleared fields when the log is empty.
    showCurrent();
}

void DriveLog::writeLog()
{
    table().SaveToTableFile(file());
}

// The chosen entry's value is a drive number. A non-number, a negative number or a number with no
// row leaves the fields as they are.
void DriveLog::EvidencijaOtvoriBroj(const QString& listName)
{
    const QString value = m_form.get<ChoiceList>(listName).currentValue();
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0)
        return;
    const int row = findRow(table(), DriveNumber, value);
    if (row >= 0)
        showRow(row);
}

void DriveLog::EvidencijaTablicaPolja()
{
    showRow(table().currentRow());
}

void DriveLog::showRow(int row)
{
    GridTable& t = table();
    // Everything is read before anything is shown: a stored text that does not read back
    // leaves the current drive and the fields as they were. The current drive itself that
    // does not read back is no longer what the fields hold (they may have been cleared for it).
    if (row == t.currentRow())
        m_fieldsRow = -1;
    const QDate date = storedDate(t.cell(DriveDate, row), m_clock.today());
    // Indexed by column number; only columns DriveOdometerStart to DriveTotal are filled.
    double numbers[DriveTotal + 1] = {};
    for (int c = DriveOdometerStart; c <= DriveTotal; ++c)
        numbers[c] = TextForms::parseNumber(t.cell(c, row));

    const bool inStep = driveListsInStep();
    t.SelectRow(row);
    keepDriveListsInStep(inStep);
    // Set before the fields, because setting them fires the formulas.
    m_fieldsRow = row;
    for (int c = DriveDate; c <= DriveTime; ++c) {
        const QString name = fieldName(c);
        switch (kFields[c - 1].kind) {
        // The date read above is shown, today's date when the cell was empty.
        case FieldKind::Date: m_form.get<DateField>(name).setDate(date); break;
        case FieldKind::Text: m_form.get<TextField>(name).setText(t.cell(c, row)); break;
        case FieldKind::Number: m_form.get<NumberField>(name).setValue(numbers[c]); break;
        }
    }
}

// Copies the fields' shown texts into columns 1 to 12 of the current row. DriveNumber and
// DriveVehicle are left untouched.
void DriveLog::EvidencijaPoljaTablica()
{
    GridTable& t = table();
    const int row = t.currentRow();
    GridTable::Batch batch(t);
    for (int c = DriveDate; c <= DriveTime; ++c)
        t.setCell(c, row, m_form.text(fieldName(c)));
}

// Setting the numbers to 0 also fires the formulas. m_fieldsRow is left alone; callers set it.
void DriveLog::EvidencijaPoljaObrisi()
{
    for (int c = DriveDate; c <= DriveTime; ++c) {
        const QString name = fieldName(c);
        switch (kFields[c - 1].kind) {
        case FieldKind::Date: m_form.get<DateField>(name).setDate(m_clock.today()); break;
        case FieldKind::Text: m_form.get<TextField>(name).setText(QString()); break;
        case FieldKind::Number: m_form.get<NumberField>(name).setValue(0); break;
        }
    }
}

} // namespace selvana
