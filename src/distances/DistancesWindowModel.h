#pragma once

#include "forms/Form.h"

#include <memory>

namespace selvana {

class DistanceTables;
class DistancesHost;
class Folders;
class HakPage;
class PerDiemDocuments;
class PerDiemPrintout;
class PerDiemTransfer;
class PerDiemWorksheet;
class ReportEngine;

// TfUdaljenosti: the distances window's model: distance tables, the route planner page and
// the per-diem worksheet with its documents, transfer and printout. One per run, created when
// first opened; hiding it keeps everything on it.
class DistancesWindowModel : public Form {
    Q_OBJECT
public:
    // Pages of pc_udaljenosti.
    enum Page { Autoceste, Hak, Dnevnice, Tablice, Radna, PageCount };

    DistancesWindowModel(Dialogs& dialogs, DistancesHost& host, const Folders& folders);
    ~DistancesWindowModel() override;

    // The main window asks for a page.
    void showPage(int page);

    // "Uvezi tablice ...": workbooks from a folder the user picks.
    void importTables();
    // The same from a given folder; the tables are loaded again afterwards.
    void importTablesFrom(const QString& folder);
    // "Ispis": the worksheet to the preview.
    void ispis();

    PerDiemWorksheet& worksheet() { return *m_worksheet; }
    HakPage& hak() { return *m_hak; }
    // Where imported tables go; they take precedence over the read-only ones.
    static QString userTablesFolder(const Folders& folders);

private:
    void declarePages();
    void create(const Folders& folders);
    void showCountriesSource(const Folders& folders);

    DistancesHost& m_host;
    std::unique_ptr<PerDiemWorksheet> m_worksheet;
    std::unique_ptr<PerDiemDocuments> m_documents;
    std::unique_ptr<PerDiemTransfer> m_transfer;
    std::unique_ptr<DistanceTables> m_tables;
    std::unique_ptr<HakPage> m_hak;
    std::unique_ptr<PerDiemPrintout> m_printout;
    std::unique_ptr<ReportEngine> m_engine;
};

} // namespace selvana
