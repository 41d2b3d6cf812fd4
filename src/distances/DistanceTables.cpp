/*
 * Builds and fills the distance tables of the page. Each spec in kTables gets a panel, a hidden
 * grid, a from list, a to list and a read-only distance field, all named after its base name.
 * UcitajTablice loads each table file from the user folder when it is there, otherwise from the
 * read-only folder, and refills the two lists from the table's first column and first row.
 * Choosing in either list runs Udaljenost_Od_Do, which finds the chosen row and column and shows
 * the cell where they meet. Tables without a file are named in lb_tablice_info, and tables that
 * fail to load are returned as messages.
 */
#include "distances/DistanceTables.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "forms/Form.h"
#include "storage/TableFile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr DistanceTableSpec kTables[] = {
    {u"eu.xls", u"Udaljenosti između glavnih europskih gradova", 3},
    {u"hrv_slo_bih.xls", u"Udaljenosti između gradova u Hrvatskoj, Sloveniji i Bosni i Hercegovini", 2},
    {u"istarski_ipsilon.xls", u"Istarski ipsilon", 5},
    {u"zagreb_gorican.xls", u"Autocesta Zagreb-Goričan", 6},
    {u"zagreb_lipovac.xls", u"Autocesta Zagreb-Lipovac", 4},
    {u"zagreb_macelj.xls", u"Autocesta Zagreb-Macelj", 7},
    {u"zagreb_rijeka_split.xls", u"Autocesta Zagreb-Rijeka-Split", 1},
};

// Shown in a distance field while either place is unchosen, and in every field before any choice
// is made.
const QString kNothingChosen = u"0,0"_s;

} // namespace

std::span<const DistanceTableSpec> distanceTableSpecs()
{
    return kTables;
}

DistanceTables::DistanceTables(Form& form, const QString& userFolder, const QString& readOnlyFolder)
    : m_form(form), m_userFolder(userFolder), m_readOnlyFolder(readOnlyFolder)
{
    for (const DistanceTableSpec& spec : kTables) {
        m_form.add<Panel>(spec.panel(), QString::fromUtf16(spec.title));
        auto& table = m_form.add<GridControl>(spec.base(), 1, 1);
        table.setVisible(false);
        for (const QString& name : {spec.fromList(), spec.toList()}) {
            auto& list = m_form.add<ChoiceList>(name);
            list.setEditable(false);
            list.setCaption(name == spec.fromList() ? u"Od"_s : u"Do"_s);
            // The list's own name is captured so the handler can work out which table it belongs
            // to.
            list.onChange([this, name] { Udaljenost_Od_Do(name); });
        }
        auto& distance = m_form.add<TextField>(spec.field());
        distance.setReadOnly(true);
        distance.setCaption(u"km"_s);
        distance.setText(kNothingChosen);
    }
    auto& info = m_form.add<Label>(u"lb_tablice_info"_s);
    info.setVisible(false);
}

QStringList DistanceTables::UcitajTablice()
{
    QStringList problems;
    QStringList missing;
    for (const DistanceTableSpec& spec : kTables) {
        // Only tables whose grid exists on the form are loaded.
        if (!m_form.has(spec.base()))
            continue;
        QString path = m_userFolder + spec.file();
        if (!QFileInfo::exists(path))
            path = m_readOnlyFolder + spec.file();
        GridTable loaded(1, 1);
        if (QFileInfo::exists(path)) {
            try {
                loadTableFile(loaded, path);
            } catch (const AppError& error) {
                problems << error.text();
                // A failed load leaves an empty 1x1 grid rather than whatever part was read, and
                // its lists are refilled from that empty grid.
                loaded = GridTable(1, 1);
            }
        } else {
            missing << spec.file();
        }
        m_form.table(spec.base()) = loaded;
        if (m_form.has(spec.fromList()) && m_form.has(spec.toList())) {
            // Starting places come from the first column and destinations from the first row.
            m_form.get<ChoiceList>(spec.fromList()).setTexts(loaded.ColumnTexts(0));
            m_form.get<ChoiceList>(spec.toList()).setTexts(loaded.rowTexts(0));
        }
    }
    showMissing(missing);
    return problems;
}

void DistanceTables::showMissing(const QStringList& missing)
{
    auto& info = m_form.get<Label>(u"lb_tablice_info");
    info.setVisible(!missing.isEmpty());
    if (missing.isEmpty())
        return;
    info.setCaption(u"Nisu pronađene tablice udaljenosti: "_s + missing.join(u", "_s) +
                    u".\nStavite ih u mapu "_s + m_userFolder + u" (ili "_s + m_readOnlyFolder +
                    u") ili ih uvezite gumbom \"Uvezi tablice ...\" iz radnih knjiga .xlsx ili .ods ili iz "
                    u".csv datoteka istih imena (npr. eu.xlsx, hrv_slo_bih.csv): prvi redak su odredišta, "
                    u"prvi stupac polazišta, ostale ćelije udaljenosti u km."_s);
}

void DistanceTables::Udaljenost_Od_Do(const QString& listName)
{
    // Drops the "_od" or "_do" suffix: "eu_od" gives the table "eu", the field "ce_eu" and both
    // list names.
    const QString base = listName.chopped(3);
    const QString fieldName = u"ce_"_s + base;
    const QString fromList = base + u"_od"_s;
    const QString toList = base + u"_do"_s;
    if (!m_form.has(base) || !m_form.has(fromList) || !m_form.has(toList) || !m_form.has(fieldName))
        return;
    auto& field = m_form.get<TextField>(fieldName);
    const QString from = m_form.text(fromList);
    const QString to = m_form.text(toList);
    if (from.isEmpty() || to.isEmpty()) {
        field.setText(kNothingChosen);
        return;
    }
    GridTable& table = m_form.table(base);
    // The row of the starting place; the column of the destination is then looked up in row 0
    // below.
    const int a = table.FindInColumn(0, from);
    // The header that is the chosen place; one that merely contains it only when none is.
    int b = -1;
    for (int c = 0; c < table.colCount() && b < 0; ++c)
        if (table.cell(c, 0) == to)
            b = c;
    for (int c = 0; c < table.colCount() && b < 0; ++c)
        if (table.cell(c, 0).contains(to))
            b = c;
    // A place not found leaves the field showing what it showed before.
    if (a < 0 || b < 0)
        return;
    bool ok = false;
    // Column b, row a: the cell where the destination's column meets the starting place's row.
    const double km = TextForms::tryParseNumber(table.cell(b, a), &ok);
    // An empty cell is no distance; a header text (the corner chosen) is none either.
    field.setText(ok && !table.cell(b, a).isEmpty() ? TextForms::formatNumber(km, 1, true) : QString());
}

} // namespace selvana
