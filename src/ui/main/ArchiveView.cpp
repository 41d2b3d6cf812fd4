#include "mainwindow/MainWindowModel.h"
#include "ui/kit/PageBuilder.h"
#include "ui/main/PageViews.h"

using namespace Qt::StringLiterals;

namespace selvana {

void buildArchiveView(MainWindowModel& model, QWidget* page)
{
    PageBuilder b(model, page);
    b.wide(u"Label105"_s);
    b.wide(u"cb_pst_arhiva"_s);
    b.wide(u"rg_pst_arhiva"_s);
    b.row({u"fcShapeBtn57"_s});
}

} // namespace selvana
