/*
 * Lays out the lists page: a chooser field, then one panel per lookup list in the chooser's order,
 * each with its heading, selection field, entry fields, buttons and table.
 */
#include "lists/LookupListsPage.h"
#include "mainwindow/MainWindowModel.h"
#include "ui/kit/PageBuilder.h"
#include "ui/main/PageViews.h"

#include <QHash>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Lists beside a list's entry fields, to fill them from another list.
const QHash<QString, QString> kFieldHelpers = {
    {u"ed_putnici_1"_s, u"cb_zvanje_2"_s},
    {u"ed_putnici_2"_s, u"cb_zanimanja_2"_s},
};

} // namespace

void buildListsView(MainWindowModel& model, QWidget* page)
{
    PageBuilder b(model, page);
    b.heading(model.get<Panel>(page->objectName()).caption());
    b.field(u"cb_tablice_odabir_1"_s);
    for (LookupListsPage::List list : LookupListsPage::chooserOrder()) {
        const LookupListsPage::PanelNames names = LookupListsPage::panelNames(list);
        // Everything up to endPanel goes into this list's own panel.
        b.beginPanel(names.panel);
        b.heading(model.get<Panel>(names.panel).caption());
        b.field(names.selection);
        for (const QString& field : names.fields)
            b.fieldWith(field, {kFieldHelpers.value(field)});
        b.row(names.buttons);
        // The Valute list alone gets an extra row of dt_valuta, cb_kupovni and fcShapeBtn22 above
        // its table.
        if (list == LookupListsPage::Valute)
            b.row({u"dt_valuta"_s, u"cb_kupovni"_s, u"fcShapeBtn22"_s});
        b.wide(names.table);
        b.endPanel();
    }
    b.stretch();
}

} // namespace selvana
