#include "ui/distances/DistancesPageViews.h"

#include "distances/DistanceTables.h"
#include "distances/DistancesWindowModel.h"
#include "forms/Form.h"
#include "forms/NumberField.h"
#include "forms/TextField.h"
#include "ui/distances/PlannerView.h"
#include "ui/kit/PageBuilder.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// The hour and minute spinners: minutes only by their arrows, in quarters of an hour.
void makeSpinner(QWidget* page, const QString& name, bool minutes)
{
    QWidget* old = page->findChild<QWidget*>(name);
    if (!old)
        return;
    auto* spin = new QSpinBox(page);
    spin->setRange(0, minutes ? 45 : 9999);
    spin->setSingleStep(minutes ? 15 : 1);
    if (minutes)
        if (auto* edit = spin->findChild<QLineEdit*>())
            edit->setReadOnly(true);
    spin->setMaximumWidth(80);
    PageBuilder::swap(page, old, spin);
}

// The consumption spinner: steps of half a litre, the program's decimal comma whatever the
// machine's locale, and "." typed taken as ",".
class ConsumptionSpinner : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override
    {
        input.replace(u'.', u',');
        return QDoubleSpinBox::validate(input, pos);
    }
};

void makeConsumptionSpinner(QWidget* page)
{
    QWidget* old = page->findChild<QWidget*>(u"se_gorivo"_s);
    if (!old)
        return;
    auto* spin = new ConsumptionSpinner(page);
    spin->setLocale(QLocale(QLocale::Croatian, QLocale::Croatia));
    spin->setRange(0, 999); // the model keeps its own bounds
    spin->setSingleStep(0.5);
    spin->setMaximumWidth(90);
    PageBuilder::swap(page, old, spin);
}

// A note across the page that says what is missing and where it goes; its folders can be copied.
void infoLine(PageBuilder& b, const QString& name)
{
    if (auto* info = qobject_cast<QLabel*>(b.wide(name))) {
        info->setWordWrap(true);
        info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
}

// A double-click on the list of saved calculations deletes the chosen one, after the question.
// On screen the first press opens the list, or in the open list chooses an entry and closes
// it, so the second press reaches what lies under the mouse by then: the open list, its frame,
// the box or a widget beside it. A press on the list therefore watches the whole application
// for the double-click that may follow, until the next press anywhere.
class DoubleClickToDelete : public QObject {
public:
    DoubleClickToDelete(Form& model, QComboBox* list) : QObject(list), m_model(model), m_list(list)
    {
        for (QObject* part : parts())
            part->installEventFilter(this);
    }
    ~DoubleClickToDelete() override { watch(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (!watched->isWidgetType() ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
            return QObject::eventFilter(watched, event);
        const bool onList = isOnList(watched, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        if (type == QEvent::MouseButtonPress) {
            watch(onList);
        } else if (m_watching || onList) {
            watch(false);
            m_list->hidePopup();
            // The question is a modal dialog: asked once this double-click's mouse events are done.
            QMetaObject::invokeMethod(
                this, [this] { m_model.click(m_list->objectName()); }, Qt::QueuedConnection);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The box, the open list's entries and its frame.
    QList<QObject*> parts() const
    {
        return {m_list, m_list->view()->viewport(), m_list->view()->parentWidget()};
    }
    bool isOnList(QObject* watched, QPoint at) const
    {
        if (watched == m_list || watched == m_list->view()->viewport())
            return true;
        // Where a style opens the list below the box, a press on the box reaches the list's frame.
        return watched == m_list->view()->parentWidget() &&
               m_list->rect().contains(m_list->mapFromGlobal(at));
    }
    void watch(bool on)
    {
        if (on == m_watching)
            return;
        m_watching = on;
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    Form& m_model;
    QComboBox* m_list;
    bool m_watching = false;
};

} // namespace

void buildDistancesPage(Form& model, QWidget* page)
{
    PageBuilder b(model, page);
    std::vector<DistanceTableSpec> tables(distanceTableSpecs().begin(), distanceTableSpecs().end());
    std::sort(tables.begin(), tables.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    for (const DistanceTableSpec& table : tables) {
        b.beginPanel(table.panel());
        b.heading(QString::fromUtf16(table.title));
        const QList<QWidget*> widgets = b.row({table.fromList(), table.toList(), table.field()});
        for (QWidget* widget : widgets) {
            if (qobject_cast<QComboBox*>(widget))
                widget->setMinimumWidth(260);
            else
                widget->setMaximumWidth(120);
        }
        b.endPanel();
    }
    infoLine(b, u"lb_tablice_info"_s);
    b.row({u"bt_uvezi_tablice"_s});
    b.stretch();
}

void buildHakPage(Form& model, QWidget* page)
{
    PageBuilder b(model, page);
    b.heading(u"Izračun puta, cestarine i goriva (HAK)"_s);
    b.row({u"ed_od_www"_s, u"ed_do_www"_s, u"bt_hak"_s, u"Button4"_s, u"lb_wait"_s});
    // The planner's page, in the view the program is built with.
    QWidget* plain = b.wide(u"wb"_s);
    QWidget* view = createPlannerView(dynamic_cast<DistancesWindowModel&>(model).hak(),
                                      model.get<TextField>(u"wb"), page);
    view->setMinimumHeight(320);
    PageBuilder::swap(page, plain, view);
    b.fieldWith(u"ce_duljina_puta"_s, {u"Button2"_s});
    b.field(u"ed_trajanje_puta"_s);
    b.fieldWith(u"cb_goriva"_s, {u"ce_gorivo_kn_l"_s, u"se_gorivo"_s});
    b.field(u"ce_benzin"_s);
    b.fieldWith(u"ce_cestarina"_s, {u"Button3"_s});
    b.field(u"ce_troskovi_puta"_s);
    b.stretch();
    makeConsumptionSpinner(page);
}

void buildPerDiemPage(Form& model, QWidget* page)
{
    PageBuilder b(model, page);
    b.heading(u"Izračun broja dnevnica"_s);
    b.fieldWith(u"ed_zemlja"_s, {u"cb_zemlje_u"_s});
    infoLine(b, u"lb_zemlje_info"_s);
    b.fieldWith(u"h_odlazak"_s, {u"m_odlazak"_s});
    b.fieldWith(u"h_dolazak"_s, {u"m_dolazak"_s});
    b.fieldWith(u"h_ostanak"_s, {u"m_ostanak"_s});
    b.wide(u"rg_privatno"_s);
    b.fieldWith(u"ed_valuta"_s, {u"ce_izn_dnv"_s, u"ce_tecaj"_s});
    b.row({u"fcShapeBtn12"_s, u"fcShapeBtn13"_s, u"bt_dnevnice"_s, u"fcButtonGroup5fcShapeBtn3"_s,
           u"fcButtonGroup5fcShapeBtn2"_s, u"fcButtonGroup5fcShapeBtn4"_s, u"fcButtonGroup5fcShapeBtn1"_s});
    if (auto* grid = qobject_cast<QTableView*>(b.wide(u"sg_dnevnice"_s))) {
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid->verticalHeader()->setVisible(false);
        grid->setMinimumHeight(440);
    }
    // The private hours stay hidden, bound like the other totals.
    b.row({u"ce_odlazak_ukupno"_s, u"ce_dolazak_ukupno"_s, u"ce_ostanak_ukupno"_s, u"ce_sveukupno"_s,
           u"ce_br_dnevnica"_s, u"ce_privatno"_s});
    b.row({u"ed_ime"_s, u"fcShapeBtn14"_s, u"cb_dnv"_s});
    b.stretch();
    for (const QString& name : {u"h_odlazak"_s, u"h_dolazak"_s, u"h_ostanak"_s})
        makeSpinner(page, name, false);
    for (const QString& name : {u"m_odlazak"_s, u"m_dolazak"_s, u"m_ostanak"_s})
        makeSpinner(page, name, true);
    if (auto* documents = page->findChild<QComboBox*>(u"cb_dnv"_s)) {
        documents->setMinimumWidth(240);
        new DoubleClickToDelete(model, documents);
    }
}

void buildTablesPage(Form& model, QWidget* page)
{
    PageBuilder b(model, page);
    for (const DistanceTableSpec& table : distanceTableSpecs()) {
        b.heading(table.base());
        b.wide(table.base())->setMinimumHeight(200);
    }
    b.stretch();
}

} // namespace selvana
