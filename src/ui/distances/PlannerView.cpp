#include "ui/distances/PlannerView.h"

#include <QTextDocument>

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

} // namespace selvana
