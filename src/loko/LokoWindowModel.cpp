#include "loko/LokoWindowModel.h"

#include "expenses/HomeCurrency.h"
#include "loko/DriveLog.h"
#include "loko/LokoColumns.h"
#include "loko/LokoHost.h"
#include "loko/LokoReportsPage.h"
#include "loko/VehiclesPage.h"
#include "storage/GridTable.h"
#include "storage/TableFile.h"

using namespace Qt::StringLiterals;

namespace selvana {

LokoWindowModel::LokoWindowModel(Dialogs& dialogs, Clock& clock, LokoHost& host, const Folders& folders,
                                 bool readOnly)
    : Form(u"Tfr_loko"_s, dialogs), m_clock(clock), m_host(host), m_folders(folders), m_readOnly(readOnly)
{
    setCaption(u"Loko-vožnja"_s);
    declarePages();
    m_vehicles = std::make_unique<VehiclesPage>(
        *this, m_folders, m_binding, m_readOnly,
        [this](const QString& vehicle) { return yearsWithDrives(vehicle); },
        [this] { m_driveLog->refillVehicleDrives(); });
    m_driveLog = std::make_unique<DriveLog>(*this, m_clock, m_folders, m_binding, m_readOnly,
                                            [this] { return m_vehicles->selectedNumber(); });
    m_reports = std::make_unique<LokoReportsPage>(*this, m_clock, m_host, *m_vehicles);
}

LokoWindowModel::~LokoWindowModel() = default;

void LokoWindowModel::declarePages()
{
    auto& pages = add<PageControl>(u"PageControl1"_s);
    const std::pair<const char16_t*, const char16_t*> defs[] = {
        {u"TabSheet1", u"Loko-vožnje"}, {u"TabSheet3", u"Izvještaji"}, {u"ts_radna", u"Radna"}};
    for (const auto& [name, caption] : defs)
        pages.addPage(&add<Panel>(QString::fromUtf16(name), QString::fromUtf16(caption)));
    get<Panel>(u"ts_radna").setVisible(false);
    // The report's employee picker shows the employees remembered meanwhile.
    pages.onChange([this] { m_reports->refillEmployees(); });
}

void LokoWindowModel::open()
{
    m_host.showLokoProgress(u"Otvaram loko-vožnje ..."_s);
    m_host.showLokoProgress(u"Loko-vožnje otvorene."_s);
    if (m_bound && m_binding.subject == m_host.subjectNumber() && m_binding.year == m_host.year())
        return;
    bind();
}

void LokoWindowModel::bind()
{
    m_bound = true;
    m_binding = {m_host.subjectNumber(), m_host.subjectName(), m_host.year()};
    const HomeCurrency currency = HomeCurrency::forYear(m_binding.year);
    m_driveLog->showHomeCurrency(currency);
    m_reports->showHomeCurrency(currency);
    // Each file in its own step: one that cannot be read is reported, the others still load.
    guard([this] { m_vehicles->load(); });
    guard([this] { m_driveLog->load(); });
    m_driveLog->loadLists();
    m_reports->refillEmployees();
    guard([this] { m_vehicles->chooseFirst(); });
    get<Label>(u"lb_vozila")
        .setCaption(u"VOZILA <"_s + m_binding.subjectName + u"><"_s + QString::number(m_binding.year) + u'>');
    // The fields show the first drive, so a "Spremi" cannot carry another log's fields into it.
    // A reader edits no drive: one that does not read back must not stop its reports.
    if (!m_readOnly)
        guard([this] { m_driveLog->showCurrent(); });
}

QStringList LokoWindowModel::yearsWithDrives(const QString& vehicle)
{
    QStringList years;
    QList<int> logged = m_binding.loggedYears(m_folders);
    if (!logged.contains(m_binding.year))
        logged.push_back(m_binding.year);
    std::sort(logged.begin(), logged.end());
    for (const int year : logged) {
        bool used = false;
        if (year == m_binding.year) {
            used = m_driveLog->hasDrivesOf(vehicle);
        } else {
            // Read as saved; a log that cannot be read stops the deletion with its message.
            GridTable log(loko::DriveColumnCount, 1);
            loadTableFile(log, m_binding.driveLogFile(m_folders, year));
            for (int r = 0; r < log.rowCount() && !used; ++r)
                used = log.cell(loko::DriveVehicle, r) == vehicle;
        }
        if (used)
            years.push_back(QString::number(year));
    }
    return years;
}

} // namespace selvana
