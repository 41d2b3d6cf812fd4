/*
 * Keeps a subject's vehicles in the grid sg_vozila and shows them through a read-only choice list,
 * four text fields and three buttons. load fills the grid from the bound file. Choosing a list
 * entry finds the row by vehicle number and copies its cells into the fields. add and save copy
 * the fields back into a row, write the whole grid through SpremiVozila, then rebuild the list.
 * remove refuses while any year logs drives for the vehicle. Every rebuild of the list calls the
 * refillVehicleDrives callback, so the drives list follows the vehicles.
 */
#include "loko/VehiclesPage.h"

#include "base/AppError.h"
#include "base/StorableText.h"
#include "base/TextForms.h"
#include "forms/Form.h"
#include "loko/LokoColumns.h"
#include "loko/LokoFiles.h"
#include "storage/Folders.h"
#include "storage/TableFile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace selvana {

using namespace loko;

namespace {

const QString kList = u"cb_vozila"_s;
const QString kTable = u"sg_vozila"_s;
// Vehicle numbers start here. add gives it when the largest number in the grid is below 100, and
// save gives it to a row that has no number.
const QString kFirstNumber = u"100"_s;
const QString kSaveFailed = u"Program ne može spremiti \"sg_vozila\"."_s;

struct VehicleField {
    const char16_t* name;
    const char16_t* caption;
    int column;
};

// Pairs each text field with its grid column. showRow and writeFields both walk this table, so a
// field added here is both shown and stored.
constexpr VehicleField kFields[] = {
    {u"ed_marka", u"Marka vozila", VehicleMake},
    {u"ed_reg", u"Registarska oznaka", VehiclePlate},
    {u"ed_vlasnik", u"Vlasnik", VehicleOwner},
    {u"ed_napomena", u"Napomena", VehicleNote},
};

// The row whose cell equals text exactly, without selecting it; an empty text matches nothing.
int findRow(const GridTable& table, int column, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.cell(column, r) == text)
            return r;
    return -1;
}

QString wholeNumber(double value)
{
    // MaxInColumn yields a double, so the value is rounded and printed without a fraction: 105.0 +
    // 1 gives "106".
    return QString::number(std::llround(value));
}

} // namespace

VehiclesPage::VehiclesPage(Form& form, const Folders& folders, const LokoBinding& binding, bool readOnly,
                           std::function<QStringList(const QString&)> yearsWithDrives,
                           std::function<void()> refillVehicleDrives)
    : m_form(form), m_folders(folders), m_binding(binding), m_readOnly(readOnly),
      m_yearsWithDrives(std::move(yearsWithDrives)), m_refillVehicleDrives(std::move(refillVehicleDrives))
{
    // Runs in the constructor so every control exists before any other method looks it up by name.
    declare();
}

void VehiclesPage::declare()
{
    m_form.add<GridControl>(kTable, VehicleColumnCount, 1);
    m_form.add<Label>(u"lb_vozila"_s, u"VOZILA"_s);
    auto& list = m_form.add<ChoiceList>(kList);
    list.setEditable(false);
    list.setHint(u"Lista vozila koja se koriste za loko-vožnje\r\n::::::::::::::::::::\r\nPrije svake "
                 u"evidencije potrebno je odabrati vozilo za koje će se raditi evidencija."_s);
    list.onChoose([this] { vehicleChosen(); });

    for (const VehicleField& def : kFields) {
        auto& field = m_form.add<TextField>(QString::fromUtf16(def.name));
        field.setCaption(QString::fromUtf16(def.caption));
        // Each field's text goes through StorableText::check before it is accepted.
        field.setValidator([](const QString& text) { StorableText::check(text); });
    }

    struct ButtonDef {
        const char16_t* name;
        const char16_t* caption;
        const char16_t* hint;
        void (VehiclesPage::*action)();
    };
    const ButtonDef buttons[] = {
        {u"fcShapeBtn24", u"Dodaj", u"Dodaj novi prazan nalog", &VehiclesPage::add},
        {u"fcShapeBtn25", u"Obriši", u"Obriši nalog", &VehiclesPage::remove},
        {u"fcShapeBtn26", u"Spremi", u"Spremi izmjenu ", &VehiclesPage::save},
    };
    for (const ButtonDef& def : buttons) {
        auto& button = m_form.add<Button>(QString::fromUtf16(def.name), QString::fromUtf16(def.caption));
        button.setHint(QString::fromUtf16(def.hint));
        // The member pointer is captured by value, so each button calls its own action on this
        // page.
        button.onClick([this, action = def.action] { (this->*action)(); });
    }
}

GridTable& VehiclesPage::table() const
{
    return m_form.get<GridControl>(kTable).table();
}

QString VehiclesPage::file() const
{
    return m_binding.vehiclesFile(m_folders);
}

void VehiclesPage::load()
{
    GridTable& t = table();
    // The grid always keeps at least one row. A single row with an empty vehicle number stands for
    // no vehicles, and SpremiVozila and refillList read it that way.
    t.ResetRows(1);
    t.setColCount(VehicleColumnCount);
    // A corrupt file opens as far as it is readable; the message comes after the list is filled.
    QString problem;
    if (QFileInfo::exists(file())) {
        try {
            loadSavedTableFile(t, file(), !m_readOnly);
        } catch (const AppError& error) {
            problem = error.text();
        }
        // A file with fewer columns is widened so that every Vehicle column index stays valid.
        if (t.colCount() < VehicleColumnCount)
            t.setColCount(VehicleColumnCount);
    }
    refillList();
    if (!problem.isEmpty())
        throw AppError(problem);
}

void VehiclesPage::chooseFirst()
{
    auto& list = m_form.get<ChoiceList>(kList);
    if (list.count() > 0)
        list.choose(list.entries().constFirst().text);
}

QString VehiclesPage::selectedNumber() const
{
    return selectedCell(VehicleNumber);
}

QString VehiclesPage::selectedCell(int column) const
{
    const GridTable& t = table();
    return t.cell(column, t.currentRow());
}

QStringList VehiclesPage::makeAndPlate(const QString& number) const
{
    const GridTable& t = table();
    const int row = findRow(t, VehicleNumber, number);
    return {t.cell(VehicleMake, row), t.cell(VehiclePlate, row)};
}

void VehiclesPage::refillList()
{
    const GridTable& t = table();
    QList<ChoiceList::Entry> entries;
    // Each entry shows "make - plate - owner" and carries the vehicle number as its value. With
    // only the empty placeholder row, the list stays empty.
    if (t.hasData()) {
        for (int r = 0; r < t.rowCount(); ++r)
            entries.push_back({t.cell(VehicleMake, r) + u" - "_s + t.cell(VehiclePlate, r) + u" - "_s +
                                   t.cell(VehicleOwner, r),
                               t.cell(VehicleNumber, r)});
    }
    auto& list = m_form.get<ChoiceList>(kList);
    list.setEntries(std::move(entries));
    // Clears the shown text, so no vehicle appears chosen after a rebuild.
    list.setText(QString());
    m_refillVehicleDrives();
}

void VehiclesPage::showRow(int row)
{
    const GridTable& t = table();
    for (const VehicleField& def : kFields)
        m_form.get<TextField>(QString::fromUtf16(def.name)).setText(t.cell(def.column, row));
}

void VehiclesPage::writeFields(int row)
{
    GridTable& t = table();
    // The cell writes of all four fields are grouped in one batch.
    GridTable::Batch batch(t);
    for (const VehicleField& def : kFields)
        t.setCell(def.column, row, m_form.text(QString::fromUtf16(def.name)));
}

void VehiclesPage::vehicleChosen()
{
    GridTable& t = table();
    // The entry's value is the vehicle number. With no match the fields keep their old text, but
    // the drives list is still refilled.
    const int row = t.FindInColumn(VehicleNumber, m_form.get<ChoiceList>(kList).currentValue());
    if (row >= 0)
        showRow(row);
    m_refillVehicleDrives();
}

void VehiclesPage::add()
{
    GridTable& t = table();
    // Plates must be unique. An empty plate matches nothing, so any number of vehicles may have
    // none.
    if (findRow(t, VehiclePlate, m_form.text(u"ed_reg")) >= 0) {
        m_form.dialogs().message(u"Ova registarska oznaka već postoji."_s);
        return;
    }
    // Read before adding the row: a cell that is no number stops the add with nothing changed.
    const double lastRow = t.MaxInColumn(VehicleRowNumber, 0, t.rowCount() - 1);
    const double lastNumber = t.MaxInColumn(VehicleNumber, 0, t.rowCount() - 1);
    int row = 0;
    {
        GridTable::Batch batch(t);
        // The new vehicle becomes the chosen one: its fields are on show, so "Spremi" edits it
        // and not the vehicle chosen before.
        if (t.hasData()) {
            t.AppendRow();
            row = t.currentRow();
        }
        t.setCell(VehicleRowNumber, row, wholeNumber(lastRow + 1));
        // Example: with numbers 100, 101 and 105 the new vehicle gets 106. When the largest number
        // is below 100, it gets 100.
        t.setCell(VehicleNumber, row, lastNumber < 100 ? kFirstNumber : wholeNumber(lastNumber + 1));
        writeFields(row);
    }
    // The grid keeps the new row even when writing fails, and the list is rebuilt either way.
    if (!SpremiVozila())
        m_form.dialogs().message(kSaveFailed);
    refillList();
}

void VehiclesPage::save()
{
    GridTable& t = table();
    const int row = t.currentRow();
    const QString rowNumber = t.cell(VehicleRowNumber, row);
    if (!rowNumber.isEmpty())
        TextForms::parseInteger(rowNumber); // a stored row number that is no number stops here
    // Only a row without a row number gets max + 1. A row that already has one keeps it, and the
    // max is not read.
    const double lastRow = rowNumber.isEmpty() ? t.MaxInColumn(VehicleRowNumber, 0, t.rowCount() - 1) : 0;
    {
        GridTable::Batch batch(t);
        if (rowNumber.isEmpty())
            t.setCell(VehicleRowNumber, row, wholeNumber(lastRow + 1));
        // This happens when saving into the empty placeholder row. The first vehicle then gets
        // number 100.
        if (t.cell(VehicleNumber, row).isEmpty())
            t.setCell(VehicleNumber, row, kFirstNumber);
        writeFields(row);
    }
    if (!SpremiVozila())
        m_form.dialogs().message(kSaveFailed);
    refillList();
}

void VehiclesPage::remove()
{
    if (!m_form.dialogs().confirm(u"Brisanje vozila"_s,
                                  u"Ako želite obrisati odabrano vozilo, pritisnite \"OK\"."_s))
        return;
    // Every year's log counts: a vehicle deleted under drives of another year would leave
    // those drives printed without make and plate.
    const QString number = selectedNumber();
    // With no vehicle selected, there is nothing to ask the callback about.
    const QStringList years = number.isEmpty() ? QStringList() : m_yearsWithDrives(number);
    if (!years.isEmpty()) {
        m_form.dialogs().message(
            u"Kako su već evidentirane loko-vožnje za vozilo koje se želi ukloniti, \r\nprogram ne može "
            u"obrisati vozilo dok se prije toga ne obrišu i\r\nloko-vožnje vezane za to vozilo.\r\nVidjeti "
            u"listu \"loko-vožnje za odabrano vozilo\"."_s +
            u"\r\nGodine s loko-vožnjama tog vozila: "_s + years.join(u", "_s) + u'.');
        return;
    }
    GridTable& t = table();
    t.DeleteRow(t.currentRow()); // the only row is emptied instead
    // After the last vehicle is gone, SpremiVozila deletes the file and returns false. The empty
    // number in row 0 keeps that from being reported as a failure.
    if (!SpremiVozila() && !t.cell(VehicleNumber, 0).isEmpty())
        m_form.dialogs().message(kSaveFailed);
    refillList();
    // The fields now show whichever row became current after the delete.
    showRow(t.currentRow());
}

bool VehiclesPage::SpremiVozila()
{
    const GridTable& t = table();
    // The lone empty row means no vehicles, so the file is deleted rather than written as an empty
    // table.
    if (t.rowCount() == 1 && t.cell(VehicleNumber, 0).isEmpty()) {
        if (QFileInfo::exists(file()))
            QFile::remove(file());
    } else {
        try {
            t.SaveToTableFile(file());
        } catch (const AppError& error) {
            // The old file stays whole; the table keeps the change for another try.
            m_form.dialogs().message(error.text());
            return false;
        }
    }
    // The result is whether the file exists. After a deletion it is false.
    return QFileInfo::exists(file());
}

} // namespace selvana
