#include "ui/distances/DistancesWindow.h"

#include "app/Application.h"
#include "distances/DistancesWindowModel.h"
#include "ui/distances/DistancesPageViews.h"
#include "ui/kit/FormBinder.h"
#include "ui/kit/ScreenFit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Pages as large as the page shown: a QStackedWidget is as large as its largest page, and the
// short pages scrolled on into empty space below them.
class ShownPageStack : public QStackedWidget {
public:
    ShownPageStack()
    {
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }
    QSize sizeHint() const override { return currentWidget() ? currentWidget()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override
    {
        return currentWidget() ? currentWidget()->minimumSizeHint() : QSize();
    }
    // A scroll area asks this when the page's height depends on its width (wrapped text).
    int heightForWidth(int width) const override
    {
        return currentWidget() ? currentWidget()->heightForWidth(width) : -1;
    }
};

} // namespace

DistancesWindow::DistancesWindow(Application& app, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(app.udaljenosti()), m_binder(new FormBinder(m_model, this))
{
    setObjectName(u"TfUdaljenosti"_s);
    setWindowTitle(m_model.caption());
    // The main window ends the program; this one does not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(u"pc_udaljenosti_tabs"_s);
    auto& pages = m_model.get<PageControl>(u"pc_udaljenosti");
    for (Panel* page : pages.pages())
        if (page->isVisible())
            m_tabs->addTab(page->caption());
    layout->addWidget(m_tabs);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(buildPages());
    layout->addWidget(m_scroll, 1);
    m_binder->bind(this);

    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int index) { m_model.guard([this, index] { m_model.showPage(index); }); });
    connect(&pages, &Control::valueChanged, m_tabs, [this, &pages] {
        if (pages.index() < m_tabs->count())
            m_tabs->setCurrentIndex(pages.index());
    });
    connect(&pages, &PageControl::scrollToTopRequested, m_scroll,
            [this] { m_scroll->verticalScrollBar()->setValue(0); });
    // Tall enough for the whole per-diem page where the screen has room.
    fitToScreen(this, QSize(1100, 900));
}

QWidget* DistancesWindow::buildPages()
{
    auto* stack = new ShownPageStack;
    stack->setObjectName(u"pc_udaljenosti"_s);
    using Build = void (*)(Form&, QWidget*);
    const Build builders[] = {buildDistancesPage, buildHakPage, buildPerDiemPage, buildTablesPage, nullptr};
    const auto& pages = m_model.get<PageControl>(u"pc_udaljenosti").pages();
    for (int i = 0; i < pages.size(); ++i) {
        auto* page = new QWidget(stack);
        page->setObjectName(pages.at(i)->name());
        if (builders[i])
            builders[i](m_model, page);
        stack->addWidget(page);
    }
    return stack;
}

void DistancesWindow::open(int page)
{
    m_model.guard([this, page] { m_model.showPage(page); });
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

} // namespace selvana
