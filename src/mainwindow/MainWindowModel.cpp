/*
 * Sets up the main window's form: the page control with one button per page, the totals panel, the
 * show/hide boxes for entry panels, and the page objects, joined by callbacks. load runs the
 * startup steps in order: folders, recovery of an interrupted restore, lists, settings, year and
 * currency, then page set-up. runStartupChores then runs the network steps. Other windows reach
 * this one through the accessors at the end, which read the form's fields or forward to the page
 * objects. reloadRestored refreshes whatever a restore from the archive page replaced.
 */
#include "mainwindow/MainWindowModel.h"

#include "expenses/ExpensePages.h"
#include "expenses/ExpenseSheets.h"
#include "lists/LookupListsPage.h"
#include "maintenance/ArchivePage.h"
#include "net/ExchangeRatePage.h"
#include "net/Help.h"
#include "net/UpdateNotice.h"
#include "net/VersionCheck.h"
#include "orders/OrderBook.h"
#include "orders/OrderPage.h"
#include "orders/SubjectsPage.h"
#include "reports/ReportsPage.h"
#include "storage/GridTable.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// One page of pc_selvana and its button; the array index is the page number that bg_jahaciChange
// takes.
struct PageDef {
    const char16_t* button; // caption of its button in bg_jahaci
    const char16_t* page;   // page name in pc_selvana
    const char16_t* title;  // the page's title
};

constexpr PageDef kPages[] = {
    {u"&Subjekti", u"ts_subjekti", u"Subjekti"},       {u"&Nalozi", u"ts_nalog", u"Nalog"},
    {u"&Akontacije", u"ts_akontacije", u"Akontacije"}, {u"Dnevni&ce", u"ts_racun", u"Dnevnice"},
    {u"P&rijevoz", u"ts_prijevoz", u"Prijevoz"},       {u"Os&tali trošak", u"ts_ostali", u"Ostali trošak"},
    {u"I&zvješće", u"ts_ukupno", u"Izvješće"},         {u"Ta&blice", u"ts_tablice_2", u"Tablice"},
    {u"Posta&vke", u"ts_postavke", u"Postavke"},       {u"Izvje&štaji", u"ts_izvjestaji", u"Izvještaji"},
    {u"", u"ts_tablice", u"Radna stranica"},
};
// Keeps the table and the page enumeration the same length, so every page number has an entry.
static_assert(std::size(kPages) == MainWindowModel::PageCount);

// The "Prikaži/Sakrij" boxes and the entry panels they show.
struct PanelSwitch {
    const char16_t* box;
    const char16_t* caption;
    const char16_t* panel;
};

constexpr PanelSwitch kPanelSwitches[] = {
    {u"cb_subjekti_panel_polja", u"Dodaj/Obriši", u"pn_subjekti_polja"},
    {u"cb_panel_akontacije", u"Prikaži/Sakrij polja za unos akontacija", u"pn_akontacije_polja"},
    {u"cb_pn_dnevnice_polja", u"Prikaži/Sakrij polja za unos dnevnica", u"pn_dnevnice_polja"},
    {u"cb_pn_prijevoz_polja", u"Prikaži/Sakrij polja za unos troškova prijevoza i izračun udaljenosti",
     u"pn_prijevoz_polja"},
};

// Heights for the other-costs panel when open and when folded to its box, and for pn_brj_nlg; load
// sets them.
constexpr int kOtherCostsOpenHeight = 220;
constexpr int kOtherCostsClosedHeight = 21;
constexpr int kNumberingPanelHeight = 92;
// The work page's button has its own name and is declared hidden and disabled in declareShell.
constexpr int kDeveloperButton = MainWindowModel::WorkPage;

// For example, page 3 gets "bg_jahaci_3", while the work page gets "bt_tab_radni".
QString pageButtonName(int index)
{
    return index == kDeveloperButton ? u"bt_tab_radni"_s : u"bg_jahaci_"_s + QString::number(index);
}

} // namespace

MainWindowModel::MainWindowModel(Dialogs& dialogs, Clock& clock, Windows& windows, const Folders& folders,
                                 bool readOnly)
    : Form(u"Tfr_selvana"_s, dialogs), m_clock(clock), m_folders(folders), m_readOnly(readOnly)
{
    setCaption(u"Selvana"_s);
    setStatus(0, u"Info"_s);
    setStatus(1, u"Akcija"_s);
    declareShell();
    declarePanelSwitches();
    m_settings = std::make_unique<SettingsPage>(*this, m_folders.settingsFile());

    // nl_1 holds the year; grouping is off so the year shows without a thousands separator.
    auto& year = add<NumberField>(u"nl_1"_s, 0);
    year.setGrouping(false);
    year.setCaption(u"Godina"_s);

    // Each page is given what it uses; the order of construction is that of their dependencies.
    const auto setBookPagesEnabled = [this](bool enabled) { this->setBookPagesEnabled(enabled); };
    // Subjects and the order book get the callback that enables or disables the book's page
    // buttons.
    m_subjects = std::make_unique<SubjectsPage>(*this, m_folders, m_readOnly, windows, setBookPagesEnabled);
    m_lookups = std::make_unique<LookupListsPage>(*this, m_folders, m_readOnly, windows);
    m_sheets = std::make_unique<ExpenseSheets>(*this);
    // Registered before any page sets the currency, so the sheets follow every change of the
    // book's home currency, including the one load makes.
    m_bookCurrency.onChange([this](const HomeCurrency& currency) { m_sheets->showHomeCurrency(currency); });
    m_orderPage = std::make_unique<OrderPage>(*this, *m_sheets, *m_lookups, m_clock);
    m_orderBook = std::make_unique<OrderBook>(*this, *m_orderPage, *m_subjects, m_folders, m_bookCurrency,
                                              setBookPagesEnabled);
    m_orderBook->setReadOnly(m_readOnly);
    // ExpensePages saves the order through the order book and switches to the per-diem page
    // through bg_jahaciChange.
    m_expenses = std::make_unique<ExpensePages>(
        *this, *m_sheets, *m_lookups, m_bookCurrency, [this] { m_orderBook->SaveOrder(); },
        [this] { bg_jahaciChange(PerDiems); });
    m_reports = std::make_unique<ReportsPage>(*this, m_clock, m_bookCurrency);
    // The order page's print button prints through the reports page.
    auto& orderPrint = get<Button>(u"bg_nalozi_1fcShapeBtn4");
    orderPrint.setHint(u"Ispis naloga"_s);
    orderPrint.onClick([this] { m_reports->printTravelOrder(); });
    // The archive page reads the current subject number and, after a restore, hands the replaced
    // paths to reloadRestored.
    m_archive = std::make_unique<ArchivePage>(
        *this, m_folders,
        ArchivePage::Hooks{[this] { return m_subjects->currentNumber(); },
                           [this](const QStringList& paths) { reloadRestored(paths); }});
    m_rates = std::make_unique<ExchangeRatePage>(*this, *m_lookups, m_folders, m_clock, m_network);
    m_update =
        std::make_unique<UpdateNotice>(*this, m_folders, m_network, VersionCheck::ProgramVersionText());
    m_help = std::make_unique<Help>(*this, m_folders, m_network);
    declareDistancesButtons(windows);
}

void MainWindowModel::declareDistancesButtons(Windows& windows)
{
    auto& distances = add<Button>(u"bt_udaljenosti"_s, u"&Udaljenosti"_s);
    distances.setHint(u"Izračunaj udaljenosti između gradova"_s);
    // Captures windows by reference, so the Windows object must outlive this model; the two
    // per-diem buttons below open the same window at 2 instead of 0.
    distances.onClick([&windows] { windows.open(Windows::Window::Udaljenosti, 0); });
    for (const QString& name : {u"fcShapeBtn29"_s, u"fcShapeBtn30"_s}) {
        auto& perDiems = add<Button>(name, u"Izračun dnevnica"_s);
        perDiems.setHint(u"Uputa, točka B.3.2: izračun broja dnevnica kada putovanje ima odredišta u više "
                         u"zemalja, prolazi kroz više zemalja ili je dijelom privatno"_s);
        perDiems.onClick([&windows] { windows.open(Windows::Window::Udaljenosti, 2); });
    }
}

MainWindowModel::~MainWindowModel() = default;

void MainWindowModel::declareShell()
{
    add<Panel>(u"pn_buttons"_s);
    m_pages = &add<PageControl>(u"pc_selvana"_s);
    // Page i and button i are added together, so each button's click selects the page at the same
    // index.
    for (int i = 0; i < PageCount; ++i) {
        m_pages->addPage(
            &add<Panel>(QString::fromUtf16(kPages[i].page), QString::fromUtf16(kPages[i].title)));
        auto& button = add<Button>(pageButtonName(i), QString::fromUtf16(kPages[i].button));
        button.onClick([this, i] { bg_jahaciChange(i); });
    }
    auto& developer = get<Button>(u"bt_tab_radni");
    developer.setVisible(false);
    developer.setEnabled(false);

    add<Panel>(u"pn_ukupno"_s);
    add<Label>(u"lb_ukupno"_s, u"Ukupni trošak"_s);
    const std::pair<const char16_t*, const char16_t*> totals[] = {
        {u"nl_23", u"Troškovi - sveukupno"}, {u"rc_16", u"Isplata"}, {u"rc_17", u"Povrat"}};
    for (const auto& [name, caption] : totals)
        add<NumberField>(QString::fromUtf16(name), 2).setCaption(QString::fromUtf16(caption));
}

void MainWindowModel::declarePanelSwitches()
{
    // Each panel starts hidden and then follows its box; the lambda keeps references to both
    // controls.
    for (const PanelSwitch& s : kPanelSwitches) {
        auto& panel = add<Panel>(QString::fromUtf16(s.panel));
        panel.setVisible(false);
        auto& box = add<CheckBox>(QString::fromUtf16(s.box), QString::fromUtf16(s.caption));
        box.onChange([&panel, &box] { panel.setVisible(box.isChecked()); });
    }
    // The other-costs panel holds its own box, so it folds instead of vanishing.
    auto& otherCosts = add<Panel>(u"pn_ostali_polja"_s);
    auto& otherBox =
        add<CheckBox>(u"cb_pn_ostali_polja"_s, u"Prikaži/Sakrij polja za unos ostalih troškova"_s);
    // Checked gives 220 and unchecked gives 21, folding the panel down to its box.
    otherBox.onChange([&otherCosts, &otherBox] {
        otherCosts.setHeight(otherBox.isChecked() ? kOtherCostsOpenHeight : kOtherCostsClosedHeight);
    });
    add<Panel>(u"pn_brj_nlg"_s);
}

void MainWindowModel::setBookPagesEnabled(bool enabled)
{
    // Covers every page from Order through OrderReport, plus Reports; buttons outside these are
    // left as they are.
    for (int i = Order; i <= OrderReport; ++i)
        get<Button>(pageButtonName(i)).setEnabled(enabled);
    get<Button>(pageButtonName(Reports)).setEnabled(enabled);
}

void MainWindowModel::bg_jahaciChange(int index)
{
    m_pages->setIndex(index);
    // The totals panel shows only for indices from Order through OrderReport.
    get<Panel>(u"pn_ukupno").setVisible(index >= Order && index <= OrderReport);
    m_pages->scrollToTop();
}

void MainWindowModel::load()
{
    // 1-3: status, page buttons, panel sizes
    setStatus(1, u"Odaberite subjekta / Odaberite godinu / Otvorite knjigu naloga"_s);
    get<Panel>(u"pn_ukupno").setVisible(false);
    setBookPagesEnabled(false);
    get<Panel>(u"pn_ostali_polja").setHeight(kOtherCostsClosedHeight);
    get<Panel>(u"pn_brj_nlg").setHeight(kNumberingPanelHeight);
    // 4: number and date forms are process-wide (TextForms); the folders are formed.
    m_folders.createMissing();
    // Recovery writes files, so a read-only window skips it; it runs after the folders exist and
    // before the subjects and lists are read, so they read the finished restore.
    if (!m_readOnly)
        m_archive->recoverInterrupted();
    // 5-6
    loadSubjects();
    loadLookupLists();
    // 7
    m_settings->load();
    // 8
    const int year = clock().today().year();
    get<NumberField>(u"nl_1").setValue(year);
    // Until a book is opened the window speaks the money of the year it starts in.
    m_bookCurrency.set(HomeCurrency::forYear(year));
    // The default per diem for the year may be changed by a settings override, which is why the
    // settings are loaded first.
    get<NumberField>(u"nl_11").setValue(defaultPerDiem(year, m_settings->perDiemOverride()));
    // 9
    bg_jahaciChange(Subjects);
    // 10
    setUpReportKinds();
    setUpExchangeRateKind();
    // 11-12
    showSubjectFieldsWhenEmpty();
    hideLookupPanels();
    // 14
    m_settings->showSubPage(0);
    loadDravikBase();
}

// checkNewVersion returns false at once, so this returns true; an upgrade accepted later is
// signalled through upgradeChosen instead.
bool MainWindowModel::runStartupChores()
{
    // 13
    askExchangeRateUpdate();
    // 14
    appendVersionText();
    // 15
    return !checkNewVersion();
}

void MainWindowModel::reloadRestored(const QStringList& paths)
{
    // Paths are compared by absolute folder, so a file counts as data only when it sits directly
    // in the data folder, not below it.
    const QString dataFolder = QDir(m_folders.dataFolder()).absolutePath();
    bool subjects = false;
    bool data = false;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        const bool inData = file.absolutePath() == dataFolder;
        data = data || inData;
        // For example, a restored subjekti.txt in the data folder sets both flags, while a
        // loko-folder file sets neither and only reaches the signal.
        subjects = subjects || (inData && file.fileName() == u"subjekti.txt");
    }
    if (subjects) {
        // The subject chosen before stays chosen when it is still there.
        const QString chosen = subjectNumber();
        m_subjects->load();
        for (const ChoiceList::Entry& e : get<ChoiceList>(u"cb_subjekti").entries()) {
            // Chosen again by its text only when the reload left another subject current; if the
            // number is gone, nothing is chosen.
            if (e.value == chosen && chosen != subjectNumber())
                choose(u"cb_subjekti", e.text);
        }
    }
    if (data) {
        // Any replaced data-folder file rereads both the lookup lists and the order book.
        m_lookups->load();
        m_orderBook->reload();
    }
    // Emitted for every restore, whatever was reloaded here.
    emit filesRestored(paths);
}

void MainWindowModel::loadSubjects()
{
    m_subjects->load();
}
void MainWindowModel::loadLookupLists()
{
    m_lookups->load();
}
void MainWindowModel::setUpReportKinds()
{
    m_reports->setUp();
}
void MainWindowModel::setUpExchangeRateKind()
{
    m_rates->setUp();
}
void MainWindowModel::showSubjectFieldsWhenEmpty()
{
    m_subjects->showFieldsWhenEmpty();
}
void MainWindowModel::hideLookupPanels()
{
    m_lookups->hidePanels();
}
void MainWindowModel::askExchangeRateUpdate()
{
    m_rates->TecajPriPokretanju();
}
void MainWindowModel::loadDravikBase()
{
    m_subjects->loadBase();
}
void MainWindowModel::appendVersionText()
{
    m_update->appendVersionText();
}
bool MainWindowModel::checkNewVersion()
{
    // The answer comes later; an accepted offer then closes the window (upgradeChosen).
    m_update->ProvjeriNovuVerziju([this] { emit upgradeChosen(); });
    return false;
}

// --- the other windows' view of this one ---

QString MainWindowModel::subjectNumber() const
{
    return m_subjects->currentNumber();
}

QString MainWindowModel::subjectName() const
{
    return m_subjects->currentName();
}

QStringList MainWindowModel::subjectRecord() const
{
    const GridTable& t = get<GridControl>(u"sg_subjekti").table();
    // An empty subject list gives an empty record instead of a row of the grid.
    return m_subjects->isEmpty() ? QStringList() : t.rowTexts(t.currentRow());
}

int MainWindowModel::year() const
{
    return int(get<NumberField>(u"nl_1").value());
}

bool MainWindowModel::isBookOpen() const
{
    return m_orderBook->isOpen();
}

QString MainWindowModel::orderNumber() const
{
    // Empty while no book is open, whatever nl_0 holds.
    return isBookOpen() ? text(u"nl_0") : QString();
}

QString MainWindowModel::traveller() const
{
    return text(u"nl_4");
}

QString MainWindowModel::destination() const
{
    return text(u"nl_8");
}

void MainWindowModel::setEntryField(ExpenseKind kind, int field, const QString& text)
{
    // Goes through type instead of setting a value, so that the field's own rules react as they do
    // to input.
    control(expenseKindSpec(kind).fieldName(field)).type(text);
}

void MainWindowModel::addPerDiemLine(const QStringList& fields)
{
    // Field numbers start at 1, so fields.at(0) goes to field 1.
    for (int n = 1; n <= fields.size(); ++n)
        setEntryField(ExpenseKind::Dnevnice, n, fields.at(n - 1));
    m_expenses->AddSheetRecord(ExpenseKind::Dnevnice);
}

void MainWindowModel::showLokoProgress(const QString& text)
{
    setStatus(1, text);
}

const GridTable& MainWindowModel::countries() const
{
    return table(u"sg_zemlje_xls");
}

const GridTable& MainWindowModel::currencies() const
{
    return table(u"sg_valute");
}

QString MainWindowModel::subjectField(const QString& name) const
{
    // Only controls named "ed_sb_..." may be read this way; any other name throws invalid_argument
    // instead of returning that field's text.
    if (!name.startsWith(u"ed_sb_"))
        throw std::invalid_argument("not a subject field: " + name.toStdString());
    return text(name);
}

void MainWindowModel::appendPerDiemRecord(const PerDiemTransfer& line)
{
    const ExpenseKindSpec& kind = expenseKindSpec(ExpenseKind::Dnevnice);
    GridTable& sheet = m_sheets->sheet(ExpenseKind::Dnevnice);
    int row = 1;
    // Row 1 is used as it is while its first cell is empty; otherwise a row is appended and the
    // new last row is filled.
    if (!sheet.cell(1, 1).isEmpty()) {
        sheet.AppendRow();
        row = sheet.rowCount() - 1;
    }
    sheet.SelectRow(row);
    {
        // The batch groups the five cell writes until it leaves scope.
        GridTable::Batch batch(sheet);
        sheet.setCell(1, row, line.country);
        sheet.setCell(2, row, line.perDiem);
        sheet.setCell(3, row, line.count);
        sheet.setCell(6, row, line.currency);
        sheet.setCell(7, row, line.rate);
    }
    // Typed in this order, the fields' rules work out the amount and the amount in kuna.
    setEntryField(ExpenseKind::Dnevnice, 1, line.country);
    setEntryField(ExpenseKind::Dnevnice, 6, line.currency);
    setEntryField(ExpenseKind::Dnevnice, 2, line.perDiem);
    setEntryField(ExpenseKind::Dnevnice, 7, line.rate);
    setEntryField(ExpenseKind::Dnevnice, 3, line.count);
    // Columns 5 and 8 are copied back from the entry fields only after the typing above has worked
    // them out.
    sheet.setCell(5, row, text(kind.fieldName(5)));
    sheet.setCell(8, row, text(kind.fieldName(8)));
}

void MainWindowModel::showPerDiemSheet()
{
    get<CheckBox>(u"cb_pn_dnevnice_polja").setChecked(true);
    bg_jahaciChange(PerDiems);
    // Renumbering and recomputing after the switch keep the sheet's row numbers and totals in step
    // with lines added by appendPerDiemRecord.
    m_sheets->sheet(ExpenseKind::Dnevnice).NumberRows(0);
    m_expenses->recomputeTotals(ExpenseKind::Dnevnice);
}

void MainWindowModel::showHelp()
{
    m_help->Pomoc();
}

} // namespace selvana
