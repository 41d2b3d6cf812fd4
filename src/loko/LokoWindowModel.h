#pragma once

#include "forms/Clock.h"
#include "forms/Form.h"
#include "loko/LokoFiles.h"
#include "storage/Folders.h"

#include <memory>

namespace selvana {

class DriveLog;
class LokoHost;
class LokoReportsPage;
class VehiclesPage;

// Tfr_loko: the "Loko-vožnja" window's model: the vehicles and the drive log of one subject
// and year (page TabSheet1), their reports (TabSheet3) and the hidden work page ts_radna.
class LokoWindowModel : public Form {
    Q_OBJECT
public:
    enum Page { DrivesPage, ReportsPage, WorkPage };

    // readOnly: a reader beside a running program (printing) writes nothing.
    LokoWindowModel(Dialogs& dialogs, Clock& clock, LokoHost& host, const Folders& folders,
                    bool readOnly = false);
    ~LokoWindowModel() override;

    // Opening from the main window: binds to its subject and year and loads their files when
    // either changed since the last opening (or at the first); otherwise everything stays as
    // it was left.
    void open();
    const LokoBinding& binding() const { return m_binding; }
    // Files restored from an archive: the next opening reads them again.
    void forgetBinding() { m_bound = false; }

    VehiclesPage& vehicles() { return *m_vehicles; }
    DriveLog& driveLog() { return *m_driveLog; }
    LokoReportsPage& reports() { return *m_reports; }

private:
    void declarePages();
    void bind();
    // The open year's log in memory, the other years' files as saved.
    QStringList yearsWithDrives(const QString& vehicle);

    Clock& m_clock;
    LokoHost& m_host;
    Folders m_folders;
    bool m_readOnly;
    LokoBinding m_binding;
    bool m_bound = false;
    std::unique_ptr<VehiclesPage> m_vehicles;
    std::unique_ptr<DriveLog> m_driveLog;
    std::unique_ptr<LokoReportsPage> m_reports;
};

} // namespace selvana
