#include "mainwindow/MainWindowModel.h"
#include "ui/kit/PageBuilder.h"
#include "ui/main/PageViews.h"

#include <QLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace selvana {

void buildArchiveView(MainWindowModel& model, QWidget* page)
{
    // The settings page has laid out the sub-page's heading already.
    auto* body = new QWidget(page);
    page->layout()->addWidget(body);
    PageBuilder b(model, body);
    b.wide(u"Label105"_s);
    b.wide(u"cb_pst_arhiva"_s);
    b.wide(u"rg_pst_arhiva"_s);
    b.row({u"fcShapeBtn57"_s});
}

} // namespace selvana
