/*
 * Puts the loko model's form on screen as a tab bar above a stack of scrolling pages, one stack
 * entry per page of PageControl1. Only the drive page and the reports page get content; they are
 * built with PageBuilder, whose widgets are named after model controls, and the binder is attached
 * once every page exists. The tab bar and the model's page index follow each other through signals
 * in both directions. open() builds the window at most once per QPointer, reusing it while it
 * lives, and runs model.open() on every call.
 */
#include "ui/loko/LokoWindow.h"

#include "app/Application.h"
#include "loko/LokoWindowModel.h"
#include "ui/kit/FormBinder.h"
#include "ui/kit/PageBuilder.h"
#include "ui/kit/ScreenFit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Builds the control's widget exactly as PageBuilder would and only makes its font bold.
QWidget* boldLabel(Form& form, const QString& name, QWidget* parent)
{
    QWidget* label = PageBuilder::createWidget(form, name, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Two panels side by side where the width allows, else the second below the first: the
// drive page on a screen 1024 pixels wide.
class WrappingPanels : public QWidget {
public:
    // Stretches share extra width when side by side, so 2 and 3 give the first panel two fifths;
    // the direction is settled at the first resize or layout request.
    WrappingPanels(QWidget* first, int firstStretch, QWidget* second, int secondStretch, QWidget* parent)
        : QWidget(parent), m_first(first), m_second(second),
          m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_layout->addWidget(first, firstStretch);
        m_layout->addWidget(second, secondStretch);
    }

    // As narrow as the wider panel: below the width of both they go one under the other.
    QSize minimumSizeHint() const override
    {
        const QSize a = m_first->minimumSizeHint();
        const QSize b = m_second->minimumSizeHint();
        // Side by side the taller panel sets the height; stacked, it is both heights plus one
        // spacing.
        const int height =
            sideBySide() ? std::max(a.height(), b.height()) : a.height() + m_layout->spacing() + b.height();
        return QSize(std::max(a.width(), b.width()), height).grownBy(m_layout->contentsMargins());
    }
    // The preferred size is the minimum, so the page never asks for more width than the wider
    // panel needs and can still wrap.
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // Uses the new width from the event, since width() may not yet report it.
        arrange(event->size().width());
        QWidget::resizeEvent(event);
    }
    // The panels' widths are known only once they are polished, and change with what they show.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            arrange(width());
        return QWidget::event(event);
    }

private:
    bool sideBySide() const { return m_layout->direction() == QBoxLayout::LeftToRight; }
    void arrange(int width)
    {
        const QMargins margins = m_layout->contentsMargins();
        // The width both panels need in one row: panels of 300 and 400 with spacing 6 and margins
        // of 9 each need 724, so at 723 they stack.
        const int both = m_first->minimumSizeHint().width() + m_layout->spacing() +
                         m_second->minimumSizeHint().width() + margins.left() + margins.right();
        const auto direction = width >= both ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The layout is changed only when the direction actually differs, so repeated layout
        // requests do not re-lay it out each time.
        if (m_layout->direction() != direction) {
            m_layout->setDirection(direction);
            updateGeometry(); // the height it needs changed
        }
    }

    QWidget* m_first;
    QWidget* m_second;
    QBoxLayout* m_layout;
};

// A page that scrolls where the window is smaller than it.
QScrollArea* scrolling(QWidget* page)
{
    // Resizable, so the page fills the viewport when there is room and scrolls only when the
    // window is smaller.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

// se_mjesec is a spin field: its arrows step through the months.
void makeMonthSpinner(QWidget* page, QWidget* field)
{
    // The 1 to 12 range keeps the arrows within months; swap then gives the spinner the field's
    // name and label, so the binder treats it as se_mjesec.
    auto* spin = new QSpinBox(page);
    spin->setRange(1, 12);
    spin->setFixedWidth(80);
    PageBuilder::swap(page, field, spin);
}

} // namespace

LokoWindow::LokoWindow(LokoWindowModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model), m_binder(new FormBinder(model, this))
{
    setObjectName(u"Tfr_loko"_s);
    setWindowTitle(model.caption());
    // While it is shown, the application's other windows take no input.
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    auto& pages = model.get<PageControl>(u"PageControl1");
    auto* tabs = new QTabBar(this);
    tabs->setObjectName(u"tb_stranice"_s);
    auto* stack = new QStackedWidget(this);
    stack->setObjectName(u"PageControl1"_s);
    // Every model page gets a stack entry, in model order, so stack index equals the model's page
    // index even where a page has no tab.
    for (Panel* page : pages.pages()) {
        QWidget* widget = page->name() == u"TabSheet1"   ? buildDrivesPage()
                          : page->name() == u"TabSheet3" ? buildReportsPage()
                                                         : new QWidget;
        // Named after the model page so the stack entry matches its control.
        widget->setObjectName(page->name());
        stack->addWidget(scrolling(widget));
        if (page->isVisible())
            tabs->addTab(page->caption());
    }
    layout->addWidget(tabs);
    layout->addWidget(stack, 1);
    // The work page is never shown, so tab i is page i.
    connect(tabs, &QTabBar::currentChanged, this, [&pages](int index) { pages.setIndex(index); });
    // Model-side page changes move the tab, keeping both in step; QTabBar emits currentChanged
    // only when the index really changes.
    connect(&pages, &Control::valueChanged, tabs, [tabs, &pages] { tabs->setCurrentIndex(pages.index()); });

    // Attached after all pages are built, so every named widget is already in place.
    m_binder->bind(this);
    // Asks for 1240 by 760 and shrinks to the free area of smaller screens.
    fitToScreen(this, QSize(1240, 760));
}

QWidget* LokoWindow::buildDrivesPage()
{
    auto* left = new QWidget;
    left->setObjectName(u"pn_vozila"_s);
    // The two labels below go straight into the layout this builder gives left, ahead of the
    // builder's own fields.
    PageBuilder vehicles(m_model, left);
    left->layout()->addWidget(boldLabel(m_model, u"lb_vozila"_s, left));
    left->layout()->addWidget(PageBuilder::createWidget(m_model, u"lb_odabir_vozila"_s, left));
    vehicles.wide(u"cb_vozila"_s);
    for (const QString& name : {u"ed_marka"_s, u"ed_reg"_s, u"ed_vlasnik"_s, u"ed_napomena"_s})
        vehicles.field(name);
    vehicles.row({u"fcShapeBtn24"_s, u"fcShapeBtn25"_s, u"fcShapeBtn26"_s});
    vehicles.stretch();

    auto* right = new QWidget;
    right->setObjectName(u"pn_evidencija"_s);
    PageBuilder drives(m_model, right);
    right->layout()->addWidget(boldLabel(m_model, u"lb_evidencija"_s, right));
    right->layout()->addWidget(PageBuilder::createWidget(m_model, u"lb_pronalazenje"_s, right));
    drives.field(u"cb_evidencija"_s);
    drives.field(u"cb_voznje_vozilo"_s);
    right->layout()->addWidget(PageBuilder::createWidget(m_model, u"lb_unos"_s, right));
    drives.row({u"fcShapeBtn1"_s, u"fcShapeBtn2"_s, u"fcShapeBtn3"_s});
    drives.field(u"evd_1"_s);
    // cb_evd_djelatnik is placed on the same line as ed_evd_djelatnik.
    drives.fieldWith(u"ed_evd_djelatnik"_s, {u"cb_evd_djelatnik"_s});
    for (const QString& name : {u"ce_brojac_od"_s, u"ce_brojac_do"_s, u"ce_brojac_km"_s, u"ce_kn_km"_s,
                                u"ce_iznos"_s, u"ce_ostali"_s, u"ce_ukupno"_s})
        drives.field(name);
    drives.fieldWith(u"ed_evd_posao"_s, {u"cb_evd_posao"_s});
    drives.fieldWith(u"ed_evd_relacija"_s, {u"cb_evd_relacija"_s});
    drives.field(u"evd_vrijeme"_s);
    drives.stretch();
    // Results are typed into only by choice: Tab (and so Enter) passes them by.
    for (const QString& name : {u"ce_brojac_km"_s, u"ce_iznos"_s, u"ce_ukupno"_s})
        right->findChild<QWidget*>(name)->setFocusPolicy(Qt::ClickFocus);

    // No parent yet: scrolling() hands it to a scroll area, which takes it over.
    return new WrappingPanels(left, 2, right, 3, nullptr);
}

QWidget* LokoWindow::buildReportsPage()
{
    auto* page = new QWidget;
    PageBuilder b(m_model, page);
    // The five kinds in two columns.
    QWidget* kinds = b.wide(u"rg_opcije"_s);
    // The radio buttons are collected before the group's layout is deleted; deleting a layout
    // leaves its widgets alive, so they can be re-added to the grid.
    const QList<QRadioButton*> items = kinds->findChildren<QRadioButton*>();
    delete kinds->layout();
    auto* grid = new QGridLayout(kinds);
    // Button i goes to row i % 3, column i / 3: five buttons fill rows 0 to 2 of column 0, then
    // rows 0 and 1 of column 1.
    for (qsizetype i = 0; i < items.size(); ++i)
        grid->addWidget(items[i], int(i % 3), int(i / 3));

    // field() returns the widget it built, which the spinner then takes the place of.
    makeMonthSpinner(page, b.field(u"se_mjesec"_s));
    b.fieldWith(u"ed_djelatnik_izv"_s, {u"cb_djelatnik_izv"_s});
    b.field(u"de_obracun"_s);
    b.row({u"Button1"_s, u"Button2"_s});
    // A minimum height keeps the report grid readable; the scroll area makes room for it on short
    // windows.
    b.wide(u"sg_izvjestaj"_s)->setMinimumHeight(320);
    const QList<QWidget*> totals =
        b.row({u"ce_ukupno_km"_s, u"ce_ukupno_km_iznos"_s, u"ce_evd_ostali"_s, u"ce_evd_sveukupno"_s});
    // The totals are bold and capped at 140 pixels so the row does not stretch them across the
    // page.
    for (QWidget* total : totals) {
        QFont font = total->font();
        font.setBold(true);
        total->setFont(font);
        total->setMaximumWidth(140);
    }
    return page;
}

void LokoWindow::open(Application& app, QPointer<LokoWindow>& window, QWidget* parent)
{
    LokoWindowModel& model = app.loko();
    // Runs on every opening, before the window is built or reused.
    model.open();
    // A QPointer turns null when its window is destroyed, so a new window is built then; otherwise
    // the kept one is shown again.
    if (!window)
        window = new LokoWindow(model, parent);
    window->show();
    // Raising and activating bring a window that is already open to the front.
    window->raise();
    window->activateWindow();
}

} // namespace selvana
