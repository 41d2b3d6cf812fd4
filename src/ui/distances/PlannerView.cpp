#include "ui/distances/PlannerView.h"

#include "forms/TextField.h"

#ifdef SELVANA_WEBENGINE
#include "distances/HakPage.h"
#include "ui/distances/PlannerWebView.h"
#endif

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// QTextDocument reads a local file itself when nothing else gives a resource: a page could
// otherwise show any file of this machine it names. Every resource is empty here.
class InertDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QByteArray(); }
};

} // namespace

PlannerView::PlannerView(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new InertDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

void PlannerView::showPage(const QString& html)
{
    if (html.isEmpty())
        clear();
    else
        setHtml(html);
}

QWidget* createPlannerView(HakPage& hak, TextField& shown, QWidget* parent)
{
#ifdef SELVANA_WEBENGINE
    auto* view = new PlannerWebView(hak, parent);
    auto show = [view, &hak, &shown] { view->showPage(shown.text(), hak.shownAddress()); };
#else
    Q_UNUSED(hak);
    auto* view = new PlannerView(parent);
    auto show = [view, &shown] { view->showPage(shown.text()); };
#endif
    view->setObjectName(u"wb"_s);
    show();
    QObject::connect(&shown, &Control::valueChanged, view, show);
    return view;
}

} // namespace selvana
