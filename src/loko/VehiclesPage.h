#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace selvana {

class Folders;
class Form;
class GridTable;
struct LokoBinding;

// The vehicles of the bound subject: sg_vozila and its file, the list cb_vozila, the four
// vehicle fields and their add, save and delete.
class VehiclesPage {
public:
    // yearsWithDrives: the years whose log has drives of a vehicle number (the open year's
    // log as it stands in memory); refillVehicleDrives: cb_voznje_vozilo for the selection.
    VehiclesPage(Form& form, const Folders& folders, const LokoBinding& binding, bool readOnly,
                 std::function<QStringList(const QString&)> yearsWithDrives,
                 std::function<void()> refillVehicleDrives);

    // Empties the table and loads the bound subject's file; then the list is refilled.
    void load();
    // The first entry of cb_vozila, as if the user chose it; nothing without vehicles.
    void chooseFirst();

    // Column 1 of the selected vehicle; empty while there are none.
    QString selectedNumber() const;
    QString selectedCell(int column) const;
    // The make and plate of a vehicle number, found without changing the selection.
    QStringList makeAndPlate(const QString& number) const;

    void vehicleChosen(); // cb_vozila changed
    void add();           // VozilaPoljaUTablicuDodaj; the new vehicle is chosen
    void save();          // VozilaPoljaUTablicuSpremi
    void remove();        // fcShapeBtn25Click
    bool SpremiVozila();  // true when the file exists afterwards

private:
    void declare();
    GridTable& table() const;
    void refillList();
    void showRow(int row);
    void writeFields(int row);
    QString file() const;

    Form& m_form;
    const Folders& m_folders;
    const LokoBinding& m_binding;
    bool m_readOnly;
    std::function<QStringList(const QString&)> m_yearsWithDrives;
    std::function<void()> m_refillVehicleDrives;
};

} // namespace selvana
