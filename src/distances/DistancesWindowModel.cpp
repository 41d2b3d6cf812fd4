/*
 * Builds the distances window as a form: its pages, the distance tables, the route planner page,
 * and the per-diem worksheet with its documents and transfer, followed by the buttons for import,
 * printing and help. The constructor's order matters. The pages come first, the worksheet is made
 * before the documents and the transfer that take it, and create runs last, when every control it
 * reads exists. The host supplies the book's data and receives transfers and help requests.
 * Printing makes the printout and the report engine on first use and keeps them.
 */
#include "distances/DistancesWindowModel.h"

#include "distances/DistanceImport.h"
#include "distances/DistanceTables.h"
#include "distances/DistancesHost.h"
#include "distances/HakPage.h"
#include "distances/PerDiemDocuments.h"
#include "distances/PerDiemPrintout.h"
#include "distances/PerDiemTransfer.h"
#include "distances/PerDiemWorksheet.h"
#include "lists/LookupListsPage.h"
#include "reports/ReportEngine.h"
#include "storage/Folders.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

struct PageDef {
    const char16_t* name;
    const char16_t* caption;
    bool tab; // pages without a tab are work pages
};

constexpr PageDef kPages[] = {
    {u"ts_udaljenosti_0", u"Autoceste", true},
    {u"TS_www", u"HAK", true},
    {u"TabSheet1", u"Dnevnice", true},
    {u"ts_udaljenosti_1", u"Tablice", false},
    {u"ts_Radna", u"Radna", false},
};
// Ties the page table to the Page enum, so each enum value indexes its own page.
static_assert(std::size(kPages) == DistancesWindowModel::PageCount);

} // namespace

DistancesWindowModel::DistancesWindowModel(Dialogs& dialogs, DistancesHost& host, const Folders& folders)
    : Form(u"TfUdaljenosti"_s, dialogs), m_host(host)
{
    setCaption(u"Udaljenosti"_s);
    declarePages();
    m_tables = std::make_unique<DistanceTables>(*this, userTablesFolder(folders), folders.tablesFolder());
    m_hak = std::make_unique<HakPage>(*this, host);
    m_worksheet = std::make_unique<PerDiemWorksheet>(*this, host);
    m_documents = std::make_unique<PerDiemDocuments>(*this, *m_worksheet, folders.dataFolder());
    m_transfer = std::make_unique<PerDiemTransfer>(*this, *m_worksheet, host);

    // Not "import": clang-format reads that as a module import and mangles what follows.
    auto& importButton = add<Button>(u"bt_uvezi_tablice"_s, u"Uvezi tablice ..."_s);
    importButton.setHint(u"Uvezi tablice udaljenosti iz radnih knjiga (.xlsx, .ods) ili .csv datoteka"_s);
    importButton.onClick([this] { importTables(); });
    add<Button>(u"fcButtonGroup5fcShapeBtn4"_s, u"Ispis"_s).onClick([this] { ispis(); });
    add<Button>(u"fcButtonGroup5fcShapeBtn1"_s, u"Po&moć"_s).onClick([this] { m_host.showHelp(); });

    // Hidden until showCountriesSource finds the countries list empty; it is added before create,
    // which looks it up.
    add<Label>(u"lb_zemlje_info"_s).setVisible(false);

    create(folders);
}

DistancesWindowModel::~DistancesWindowModel() = default;

QString DistancesWindowModel::userTablesFolder(const Folders& folders)
{
    return folders.userTablesFolder();
}

void DistancesWindowModel::declarePages()
{
    auto& pages = add<PageControl>(u"pc_udaljenosti"_s);
    for (const PageDef& def : kPages) {
        auto& page = add<Panel>(QString::fromUtf16(def.name), QString::fromUtf16(def.caption));
        // Pages without a tab stay hidden; the page control still holds them, so setIndex can
        // select them.
        page.setVisible(def.tab);
        pages.addPage(&page);
    }
    // Each page change scrolls back to the top.
    pages.onChange([&pages] { pages.scrollToTop(); });
}

void DistancesWindowModel::create(const Folders& folders)
{
    // Three separate guard calls rather than one: the worksheet setup and the document refresh are
    // guarded apart from the table loading.
    guard([this] {
        // A table that cannot be read is reported; the others and the per-diem page still work.
        const QStringList problems = m_tables->UcitajTablice();
        if (!problems.isEmpty())
            dialogs().message(problems.join(u"\r\n"_s));
    });
    guard([this] { m_worksheet->setUp(); });
    guard([this] { m_documents->refresh(); });
    showCountriesSource(folders);
}

// Without the per diems abroad the country list is empty: the page says where the table goes.
void DistancesWindowModel::showCountriesSource(const Folders& folders)
{
    auto& info = get<Label>(u"lb_zemlje_info");
    info.setVisible(!m_host.countries().hasData());
    if (info.isVisible())
        info.setCaption(
            u"Popis zemalja je prazan: tablica dnevnica u inozemstvu "_s +
            LookupListsPage::countriesWorkbookName() +
            u" nije pronađena ili je prazna. Stavite je u mapu "_s + folders.userTablesFolder() +
            u" (ili "_s + folders.tablesFolder() +
            u") i ponovno pokrenite program. U svakom retku tablice su zemlja, iznos dnevnice i valuta."_s);
}

void DistancesWindowModel::showPage(int page)
{
    // Captions follow the open book's money, which can change between showings of the window.
    m_hak->showHomeCurrency(m_host.homeCurrency());
    get<PageControl>(u"pc_udaljenosti").setIndex(page);
}

void DistancesWindowModel::importTables()
{
    const QString folder = dialogs().chooseFolder(u"Mapa s tablicama udaljenosti (.xlsx, .ods, .csv)"_s);
    // An empty folder means the dialog was cancelled, and nothing is imported.
    if (!folder.isEmpty())
        importTablesFrom(folder);
}

void DistancesWindowModel::importTablesFrom(const QString& folder)
{
    // Imported tables go into the user folder, which loading prefers, so reloading right
    // afterwards shows them.
    const DistanceImportResult result = importDistanceTables(folder, m_tables->userFolder());
    const QStringList problems = m_tables->UcitajTablice();
    // One message: the import report's lines first, then any table that failed to load, joined
    // with CRLF.
    dialogs().message((result.report + problems).join(u"\r\n"_s));
}

void DistancesWindowModel::ispis()
{
    // The order as its number, a slash, the year and a full stop, shown in the confirmation.
    const QString order = m_host.orderNumber() + u'/' + QString::number(m_host.year()) + u'.';
    if (!dialogs().confirm(u"Ispis dnevnica"_s, u"Ako želite ispisati izračun dnevnica za nalog "_s + order +
                                                    u", pritisnite \"OK\"."_s))
        return;
    // Made on the first print and kept for later ones.
    if (!m_printout)
        m_printout = std::make_unique<PerDiemPrintout>();
    if (!m_engine)
        m_engine = std::make_unique<ReportEngine>();
    const Report& report = m_printout->produce(*this, m_host, m_worksheet->filledLines());
    dialogs().preview(m_engine->layout(report), report.documentTitle);
}

} // namespace selvana
