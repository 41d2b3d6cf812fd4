#pragma once

#include "storage/LookupList.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace selvana {

class Clock;
class Folders;
class HomeCurrency;
class Form;
class GridTable;
struct LokoBinding;

// The drive log of the bound subject and year: sg_evidencija and its file, the twelve drive
// fields with their three formulas, the two drive lists, and the remembered employees, jobs
// and routes.
class DriveLog {
public:
    DriveLog(Form& form, Clock& clock, const Folders& folders, const LokoBinding& binding, bool readOnly,
             std::function<QString()> selectedVehicle);
    ~DriveLog();

    // The field captions that name the home currency ("kn/km") follow it.
    void showHomeCurrency(const HomeCurrency& currency);
    // Empties the log and loads the bound year's file; the first drive becomes current.
    void load();
    // The three remembered lists whose files exist, and their pickers.
    void loadLists();
    // The current drive in the fields (or the cleared fields for an empty log).
    void showCurrent();

    // Both drive lists from the whole log.
    void refillDriveLists();
    void refillVehicleDrives(); // cb_voznje_vozilo for the selected vehicle

    // Whether the log in memory holds a drive of the vehicle number.
    bool hasDrivesOf(const QString& vehicle) const;

    void EvidencijaDodaj();
    void EvidencijaSpremi();
    void remove(); // fcShapeBtn2Click
    void EvidencijaOtvoriBroj(const QString& listName);
    void EvidencijaTablicaPolja();
    void EvidencijaPoljaTablica();
    void EvidencijaPoljaObrisi();

private:
    void declare();
    void declareFields();
    void declareLists();
    void declareFormulas();
    GridTable& table() const;
    QString file() const;
    // Throws the conversion message for a row whose date or numbers do not read back.
    void showRow(int row);
    void writeLog();

    // cb_evidencija holds one entry per row of the log. It follows a change of rows made here
    // entry by entry while it is in step with the log, that is while the log has changed only
    // here since the list was filled (the log's revision says so); otherwise it is filled again.
    enum class RowChange { Inserted, Replaced, Removed };
    bool driveListsInStep() const;
    void keepDriveListsInStep(bool wasInStep);
    void followRows(bool wasInStep, RowChange change, std::initializer_list<int> rows);

    struct RememberedList;

    Form& m_form;
    Clock& m_clock;
    const Folders& m_folders;
    const LokoBinding& m_binding;
    bool m_readOnly;
    std::function<QString()> m_selectedVehicle;
    std::vector<std::unique_ptr<RememberedList>> m_lists;
    int m_fieldsRow = -1; // the row of the drive the fields show; -1: none of the log's
    std::optional<quint64> m_driveListsRevision; // the log's revision when cb_evidencija matched it
};

} // namespace selvana
