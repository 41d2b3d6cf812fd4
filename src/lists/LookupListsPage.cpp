/*
 * Builds and drives the page of lookup lists from one constant table, kLists, indexed by the List
 * enum. For each list the constructor adds a grid, an entry panel with typed fields, three buttons
 * and the list's choice lists, and keeps a LookupList over the grid and its data file. Add, save
 * and remove write through that LookupList and then refill every choice list of the list. A
 * chooser shows one panel at a time or opens the distances window, order-page choice lists copy
 * picked texts into order fields, and a hidden workbook grid supplies country rows.
 */
#include "lists/LookupListsPage.h"

#include "base/StorableText.h"
#include "forms/Form.h"
#include "forms/Windows.h"
#include "storage/Folders.h"

#include <QFile>

#include <array>
#include <iterator>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// How a column's entry field is built: Text gives a text field checked as storable single-line
// text, the others a NumberField with the decimals shown.
enum class FieldKind {
    Text,
    Amount, // ",0.00"
    Rate,   // up to six decimals, no grouping, no trailing zeros
    Km,     // ",0"
};

struct ColumnDef {
    const char16_t* field = nullptr;
    const char16_t* label = nullptr;
    const char16_t* hint = nullptr;
    FieldKind kind = FieldKind::Text;
};

struct ListDef {
    const char16_t* key;   // how the automatic add names the list
    const char16_t* title; // the chooser's entry and the panel's caption
    const char16_t* table;
    const char16_t* file;
    // Columns are filled from the front; the first with a null field ends them, and column 0 is
    // the record's key.
    std::array<ColumnDef, 3> columns;
    const char16_t* panel;
    const char16_t* selection;
    std::array<const char16_t*, 3> buttons; // add, delete, save
    // Unused slots are null and end the list; the first list sorts the keys and the others copy
    // its entries.
    std::array<const char16_t*, 5> choiceLists;
    bool fixedColumns; // exactly its columns whenever a record is written
    bool fixedOnLoad;  // ... and after loading

    // Counts columns up to the first null field: the Putnici row gives 3, the Zvanje row 1.
    constexpr int columnCount() const
    {
        int n = 0;
        while (n < int(columns.size()) && columns[n].field)
            ++n;
        return n;
    }
};

// In the order of LookupListsPage::List.
constexpr ListDef kLists[] = {
    {u"strFilePutnici",
     u"Putnici",
     u"sg_putnici",
     u"putnici.txt",
     {{{u"ed_putnici_0", u"Ime i prezime"},
       {u"ed_putnici_1", u"Zvanje", u"Npr. ing., prof., dr. i sl."},
       {u"ed_putnici_2", u"Zanimanje"}}},
     u"pn_putnici",
     u"cb_putnici_1",
     {u"fcShapeBtn1", u"fcShapeBtn23", u"fcShapeBtn32"},
     {u"cb_putnici", u"cb_putnici_1", u"cb_putnici_2"},
     false,
     false},
    {u"strFileZvanje",
     u"Zvanja",
     u"sg_zvanje",
     u"zvanje.txt",
     {{{u"ed_zvanje_0", u"Zvanje"}}},
     u"pn_zvanja",
     u"cb_zvanje",
     {u"fcShapeBtn33", u"fcShapeBtn34", u"fcShapeBtn35"},
     {u"cb_zvanje", u"cb_zvanje_1", u"cb_zvanje_2"},
     false,
     false},
    {u"strFileZanimanja",
     u"Zanimanja",
     u"sg_zanimanja",
     u"zanimanja.txt",
     {{{u"ed_zanimanja_0", u"Zanimanja"}}},
     u"pn_zanimanja",
     u"cb_zanimanja",
     {u"fcShapeBtn36", u"fcShapeBtn37", u"fcShapeBtn38"},
     {u"cb_zanimanja", u"cb_zanimanja_1", u"cb_zanimanja_2"},
     false,
     false},
    {u"strFileMjesta",
     u"Mjesta",
     u"sg_mjesta",
     u"mjesta.txt",
     {{{u"ed_mjesta_0", u"Mjesto"}}},
     u"pn_mjesta",
     u"cb_mjesta",
     {u"fcShapeBtn39", u"fcShapeBtn40", u"fcShapeBtn41"},
     {u"cb_mjesta", u"cb_mjesta_1"},
     false,
     false},
    {u"strFilePrijevoz",
     u"Prijevozna sredstva",
     u"sg_prijevoz",
     u"prijevoz.txt",
     {{{u"ed_prijevoz_0", u"Prijevozno sredstvo"},
       {u"ed_prijevoz_1", u"Trošak po 1 km", nullptr, FieldKind::Amount}}},
     u"pn_prijevozna_sredstva",
     u"cb_prijevoz",
     {u"fcShapeBtn42", u"fcShapeBtn43", u"fcShapeBtn44"},
     {u"cb_prijevoz", u"cb_prijevoz_1", u"cb_prijevoz_2", u"cb_prijevoz_3"},
     true,
     true},
    {u"strFileValuta",
     u"Valute",
     u"sg_valute",
     u"valute.txt",
     {{{u"ed_valuta_0", u"Valuta"}, {u"ce_tecaj_1", u"Tečaj", nullptr, FieldKind::Rate}}},
     u"pn_valute",
     u"cb_valute",
     {u"fcShapeBtn45", u"fcShapeBtn46", u"fcShapeBtn47"},
     {u"cb_valute", u"cb_valute_1", u"cb_valute_2", u"cb_valute_3", u"cb_valute_4"},
     false,
     false},
    {u"strFileVrste",
     u"Vrste troškova",
     u"sg_vrste",
     u"vrste.txt",
     {{{u"ed_vrsta_0", u"Vrsta"}}},
     u"pn_vrste_ostalih_troskova",
     u"cb_vrste",
     {u"fcShapeBtn48", u"fcShapeBtn49", u"fcShapeBtn50"},
     {u"cb_vrste", u"cb_vrste_1"},
     false,
     false},
    {u"strFileRute",
     u"Rute",
     u"sg_rute",
     u"rute.txt",
     {{{u"ed_ruta_0", u"Ruta"}, {u"ed_ruta_1", u"km", nullptr, FieldKind::Km}}},
     u"pn_rute",
     u"cb_rute",
     {u"fcShapeBtn51", u"fcShapeBtn52", u"fcShapeBtn53"},
     {u"cb_rute", u"cb_rute_1"},
     true,
     false},
    {u"strFileZemlje",
     u"Zemlje i dnevnice",
     u"sg_zemlje",
     u"zemlje.txt",
     {{{u"ed_zemlja_0", u"Zemlja"},
       {u"ce_zemlja_1", u"Dnevnica", nullptr, FieldKind::Amount},
       {u"ed_zemlja_2", u"Valuta"}}},
     u"pn_zemlje_dnevnice",
     u"cb_zemlje",
     {u"fcShapeBtn54", u"fcShapeBtn55", u"fcShapeBtn56"},
     {u"cb_zemlje", u"cb_zemlje_1"},
     false,
     false},
};
// kLists is indexed by List, so it needs one row per enum value in enum order; the assert catches
// a missing or extra row, not a misplaced one.
static_assert(std::size(kLists) == LookupListsPage::ListCount);

// The chooser's entries in shown order: an index below ListCount picks a list here, a higher one
// an entry of kDistancesEntries.
constexpr LookupListsPage::List kChooserOrder[] = {
    LookupListsPage::Putnici,   LookupListsPage::Mjesta, LookupListsPage::Prijevoz,
    LookupListsPage::Rute,      LookupListsPage::Valute, LookupListsPage::Vrste,
    LookupListsPage::Zanimanja, LookupListsPage::Zemlje, LookupListsPage::Zvanje,
};
static_assert(std::size(kChooserOrder) == LookupListsPage::ListCount);

struct DistancesEntry {
    const char16_t* text;
    int page; // of the distances window
};
constexpr DistancesEntry kDistancesEntries[] = {
    {u"Izračun broja dnevnica", 2}, {u"Izračun udaljenosti", 0}, {u"Cestarina i gorivo", 1}};

// Choice lists beside other fields: choosing copies the text into the field.
struct CopyChoice {
    const char16_t* choice;
    const char16_t* target;
};
constexpr CopyChoice kCopyChoices[] = {
    {u"cb_zvanje_1", u"nl_5"},
    {u"cb_zanimanja_1", u"nl_6"},
    {u"cb_mjesta_1", u"nl_8"},
    {u"cb_prijevoz_1", u"nl_14"},
    {u"cb_prijevoz_2", u"nl_15"},
    {u"cb_zvanje_2", u"ed_putnici_1"},
    {u"cb_zanimanja_2", u"ed_putnici_2"},
    {u"cb_putnici_2", u"ed_izv_putnik"},
};
// The reports page declares it; until it exists the choice has nowhere to go.
constexpr const char16_t* kOptionalTarget = u"ed_izv_putnik";

constexpr int kShownPanelHeight = 300;
const QString kChoiceHint = u"Lista za automatsko popunjavanje podataka"_s;
const QString kChooserText = u"Popis tablica koje se koriste pri automatskom popunjavanju naloga"_s;
const QString kCountriesWorkbook = u"zemljeXls.txt"_s;
// chooseWorkbookCountry copies cells 0 to 2 of a matching row into the Zemlje entry fields, which
// also number three.
constexpr int kCountriesColumns = 3;

QString str(const char16_t* text)
{
    return QString::fromUtf16(text);
}

const ListDef& def(LookupListsPage::List list)
{
    return kLists[list];
}

void validateSingleLine(const QString& text)
{
    StorableText::check(text);
}

} // namespace

LookupListsPage::LookupListsPage(Form& main, const Folders& folders, bool readOnly, Windows& windows)
    : m_main(main), m_folders(folders), m_readOnly(readOnly), m_windows(windows)
{
    m_lists.reserve(ListCount);
    for (int i = 0; i < ListCount; ++i)
        declareList(List(i));
    // declareNalogChoices looks up choice lists that declareList adds, so it has to run after all
    // the lists are declared.
    declareChooser();
    declareNalogChoices();

    // The workbook grid stays hidden and only holds the rows read for the cb_zemlje_xls chooser.
    auto& workbook = main.add<GridControl>(u"sg_zemlje_xls"_s, kCountriesColumns, 1);
    workbook.setVisible(false);
    auto& countries = main.add<ChoiceList>(u"cb_zemlje_xls"_s);
    countries.setEditable(false);
    countries.setHint(kChoiceHint);
    countries.onChoose([this] { chooseWorkbookCountry(); });
}

void LookupListsPage::declareList(List list)
{
    const ListDef& d = def(list);
    auto& grid = m_main.add<GridControl>(str(d.table), d.columnCount(), 1);
    // The constructor declares lists in enum order and each adds exactly one LookupList, so
    // m_lists can be indexed by List.
    m_lists.emplace_back(grid.table(), m_folders.dataFolder() + str(d.file), d.columnCount(), d.fixedColumns);
    // A row picked in the table is the record the fields show, so "Spremi" writes that one.
    grid.onSelectCell([this, list](int, int row) { showRecord(list, row); });

    m_main.add<Panel>(str(d.panel), str(d.title));
    for (int c = 0; c < d.columnCount(); ++c) {
        const ColumnDef& col = d.columns[c];
        Control* field = nullptr;
        switch (col.kind) {
        case FieldKind::Text: {
            auto& text = m_main.add<TextField>(str(col.field));
            text.setValidator(validateSingleLine);
            field = &text;
            break;
        }
        case FieldKind::Amount: field = &m_main.add<NumberField>(str(col.field), 2); break;
        case FieldKind::Rate: {
            auto& rate = m_main.add<NumberField>(str(col.field), 6);
            rate.setGrouping(false);
            rate.setDropTrailingZeros(true);
            field = &rate;
            break;
        }
        case FieldKind::Km: field = &m_main.add<NumberField>(str(col.field), 0); break;
        }
        field->setCaption(str(col.label));
        if (col.hint)
            field->setHint(str(col.hint));
    }

    const QString captions[] = {u"&Dodaj"_s, u"&Obriši"_s, u"S&premi"_s};
    const std::function<void()> actions[] = {[this, list] { add(list); }, [this, list] { remove(list); },
                                             [this, list] { save(list); }};
    for (int i = 0; i < 3; ++i)
        m_main.add<Button>(str(d.buttons[i]), captions[i]).onClick(actions[i]);

    for (const char16_t* name : d.choiceLists) {
        if (!name)
            break;
        auto& choice = m_main.add<ChoiceList>(str(name));
        choice.setEditable(false);
        choice.setHint(kChoiceHint);
    }
    // In every row of kLists the selection list is one of the choice lists just added, so the
    // lookup finds it; picking in it shows that record in the fields.
    auto& selection = m_main.get<ChoiceList>(str(d.selection));
    selection.onChoose([this, list, &selection] { select(list, selection.text()); });
    // Fills the new choice lists from the list as it stands; load refills them once the files are
    // read.
    refillChoiceLists(list);
}

void LookupListsPage::declareChooser()
{
    // Unsorted, so the shown order is the order built below, which the index mapping in the choose
    // handler depends on.
    auto& chooser = m_main.add<ChoiceList>(u"cb_tablice_odabir_1"_s, false);
    chooser.setEditable(false);
    chooser.setCaption(kChooserText);
    chooser.setHint(kChooserText);
    QStringList texts;
    for (List list : kChooserOrder)
        texts << str(def(list).title);
    for (const DistancesEntry& e : kDistancesEntries)
        texts << str(e.text);
    chooser.setTexts(texts);
    chooser.onChoose([this, &chooser] {
        const int index = chooser.currentIndex();
        // The index is -1 when the text matches no entry.
        if (index < 0)
            return;
        if (index < ListCount)
            showPanel(kChooserOrder[index]);
        else
            openDistancesWindow(kDistancesEntries[index - ListCount].page);
    });

    auto& distances = m_main.add<Button>(u"fcShapeBtn31"_s, u"Izračunaj udaljenost"_s);
    distances.setHint(u"Izračunaj udaljenost"_s);
    distances.onClick([this] { openDistancesWindow(0); });
}

void LookupListsPage::declareNalogChoices()
{
    // The order fields belong to the order page, which may be built after this part.
    auto& travellers = m_main.get<ChoiceList>(u"cb_putnici");
    // The name always goes to nl_4; only when it is a key of the Putnici list do its columns 1 and
    // 2 go to nl_5 and nl_6, otherwise those keep their text.
    travellers.onChoose([this, &travellers] {
        const QString name = travellers.text();
        m_main.get<TextField>(u"nl_4").setText(name);
        const LookupList& l = m_lists[Putnici];
        const int row = l.find(name);
        if (row >= 0) {
            m_main.get<TextField>(u"nl_5").setText(l.cell(1, row));
            m_main.get<TextField>(u"nl_6").setText(l.cell(2, row));
        }
    });
    for (const CopyChoice& rule : kCopyChoices) {
        auto& choice = m_main.get<ChoiceList>(str(rule.choice));
        // The target is captured by value, because the QString made here does not outlive the
        // loop.
        const QString target = str(rule.target);
        choice.onChoose([this, &choice, target] {
            // The check runs at each pick, so the rule starts working as soon as the reports page
            // has added its field.
            if (target == str(kOptionalTarget) && !m_main.has(target))
                return;
            m_main.get<TextField>(target).setText(choice.text());
        });
    }
}

LookupListsPage::List LookupListsPage::listByKey(const QString& key)
{
    for (int i = 0; i < ListCount; ++i) {
        // An unknown key falls through to ListCount, which autoAdd refuses.
        if (key == str(kLists[i].key))
            return List(i);
    }
    return ListCount;
}

LookupListsPage::PanelNames LookupListsPage::panelNames(List list)
{
    const ListDef& d = def(list);
    PanelNames names{str(d.panel), str(d.selection), {}, {}, str(d.table)};
    // Zemlje counts the workbook chooser among its fields, and Rute the distances button among its
    // buttons.
    if (list == Zemlje)
        names.fields << u"cb_zemlje_xls"_s;
    for (int c = 0; c < d.columnCount(); ++c)
        names.fields << str(d.columns[c].field);
    for (const char16_t* button : d.buttons)
        names.buttons << str(button);
    if (list == Rute)
        names.buttons << u"fcShapeBtn31"_s;
    return names;
}

QList<LookupListsPage::List> LookupListsPage::chooserOrder()
{
    return QList<List>(std::begin(kChooserOrder), std::end(kChooserOrder));
}

void LookupListsPage::load()
{
    for (int i = 0; i < ListCount; ++i) {
        const List list = List(i);
        // One unreadable file must not keep the other lists from loading.
        m_main.guard([&] {
            // fitColumns follows only a load that returns true, and only for lists marked
            // fixedOnLoad, of which kLists has one, Prijevoz.
            if (m_lists[i].load(!m_readOnly) && def(list).fixedOnLoad)
                m_lists[i].fitColumns();
        });
        refillChoiceLists(list);
    }
    loadCountriesWorkbook();
}

QString LookupListsPage::countriesWorkbookName()
{
    return kCountriesWorkbook;
}

QString LookupListsPage::countriesWorkbookPath(const Folders& folders)
{
    // The user's tables folder is tried first, so a workbook there comes before the one in the
    // tables folder; neither gives an empty path.
    for (const QString& folder : {folders.userTablesFolder(), folders.tablesFolder()})
        if (QFile::exists(folder + kCountriesWorkbook))
            return folder + kCountriesWorkbook;
    return {};
}

void LookupListsPage::loadCountriesWorkbook()
{
    GridTable& table = m_main.table(u"sg_zemlje_xls");
    const QString path = countriesWorkbookPath(m_folders);
    m_main.guard([&] {
        // The grid is reset before loading, so a missing workbook or a failed load leaves none of
        // the previous rows; the chooser is refilled either way.
        table.ResetRows(1);
        if (!path.isEmpty())
            table.LoadFromTableFile(path);
    });
    m_main.get<ChoiceList>(u"cb_zemlje_xls").setTexts(table.ColumnTexts(0));
}

void LookupListsPage::chooseWorkbookCountry()
{
    const GridTable& table = m_main.table(u"sg_zemlje_xls");
    const QString name = m_main.get<ChoiceList>(u"cb_zemlje_xls").text();
    if (name.isEmpty())
        return;
    // The first row whose column 0 equals the chosen name wins, and its cells go to the Zemlje
    // fields column by column.
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.cell(0, r) != name)
            continue;
        const ListDef& d = def(Zemlje);
        for (int c = 0; c < d.columnCount(); ++c)
            m_main.setText(str(d.columns[c].field), table.cell(c, r));
        return;
    }
}

void LookupListsPage::hidePanels()
{
    // Leaves only the Putnici panel visible, without setting the height that showPanel gives.
    for (int i = 0; i < ListCount; ++i)
        m_main.get<Panel>(str(kLists[i].panel)).setVisible(i == Putnici);
}

void LookupListsPage::showPanel(List shown)
{
    for (List list : kChooserOrder) {
        auto& panel = m_main.get<Panel>(str(def(list).panel));
        // Only the shown panel gets a height; hidden panels keep whatever height they had.
        if (list == shown)
            panel.setHeight(kShownPanelHeight);
        panel.setVisible(list == shown);
    }
}

void LookupListsPage::openDistancesWindow(int page)
{
    m_windows.open(Windows::Window::Udaljenosti, page);
}

void LookupListsPage::refillChoiceLists(List list)
{
    // One list sorts the keys; the others take its entries as they are.
    const auto& names = def(list).choiceLists;
    // Every row of kLists names a first choice list; it is added sorted, so setTexts sorts the
    // keys. The loop meets it again, and setEntriesOf then returns at once because its entries are
    // equal.
    auto& first = m_main.get<ChoiceList>(str(names[0]));
    first.setTexts(m_lists[list].keys());
    for (const char16_t* name : names) {
        if (!name)
            break;
        m_main.get<ChoiceList>(str(name)).setEntriesOf(first);
    }
}

QString LookupListsPage::key(List list) const
{
    return m_main.text(str(def(list).columns[0].field));
}

void LookupListsPage::writeRecord(List list)
{
    const ListDef& d = def(list);
    QStringList record;
    for (int c = 0; c < d.columnCount(); ++c)
        record << m_main.text(str(d.columns[c].field));
    m_lists[list].writeCurrent(record);
    refillChoiceLists(list);
}

void LookupListsPage::add(List list)
{
    LookupList& l = m_lists[list];
    const QString k = key(list);
    // An empty key is refused, and so is an existing one, whose row is selected so the user sees
    // it; only a new key gets a new record row before the write.
    if (k.isEmpty()) {
        m_main.dialogs().message(u"Polje prve kolone ne smije biti prazno"_s);
        return;
    }
    const int row = l.find(k);
    if (row >= 0) {
        l.table().SelectRow(row);
        m_main.dialogs().message(u"Ovaj zapis već postoji, ne smije biti duplih."_s);
        return;
    }
    l.newRecordRow();
    writeRecord(list);
}

void LookupListsPage::save(List list)
{
    // Unlike add, save checks the key neither for being empty nor for being a duplicate.
    writeRecord(list);
}

void LookupListsPage::remove(List list)
{
    if (!m_main.dialogs().confirm(u"Brisanje zapisa"_s,
                                  u"Ako želite obrisati odabrani zapis, pritisnite \"OK\"."_s))
        return;
    // Fields and choice texts are cleared only when deleteCurrent reports a deletion; the refill
    // runs either way.
    if (m_lists[list].deleteCurrent()) {
        clearEntryFields(list);
        for (const char16_t* name : def(list).choiceLists) {
            if (!name)
                break;
            m_main.get<ChoiceList>(str(name)).setText(QString());
        }
    }
    refillChoiceLists(list);
}

void LookupListsPage::clearEntryFields(List list)
{
    const ListDef& d = def(list);
    for (int c = 0; c < d.columnCount(); ++c) {
        const QString field = str(d.columns[c].field);
        if (d.columns[c].kind == FieldKind::Text)
            m_main.setText(field, QString());
        else
            m_main.setValue(field, 0);
    }
}

void LookupListsPage::select(List list, const QString& key)
{
    LookupList& l = m_lists[list];
    // An empty key looks for the record whose key is empty; a key that is not found selects
    // nothing and leaves the fields as they are.
    const int row = key.isEmpty() ? l.findEmptyKey() : l.find(key);
    if (row < 0)
        return;
    l.table().SelectRow(row);
    showRecord(list, row);
}

void LookupListsPage::showRecord(List list, int row)
{
    const ListDef& d = def(list);
    // Each column's cell goes to its field as text, number fields included, through the form's
    // setText.
    for (int c = 0; c < d.columnCount(); ++c)
        m_main.setText(str(d.columns[c].field), m_lists[list].cell(c, row));
}

void LookupListsPage::autoAdd(List list, const QString& text)
{
    // Refuses values outside the enum, such as ListCount for an unknown key; the choice lists are
    // refilled only when autoAdd returns true.
    if (list < 0 || list >= ListCount)
        return;
    if (m_lists[list].autoAdd(text))
        refillChoiceLists(list);
}

} // namespace selvana
