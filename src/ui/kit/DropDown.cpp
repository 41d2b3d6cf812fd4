/*
 * The width is set just before the list opens, from the entries' texts in the view's font.
 */
#include "ui/kit/DropDown.h"

#include <QAbstractItemView>
#include <QStyle>

namespace selvana {

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {}

void DropDown::showPopup()
{
    const QFontMetrics metrics(view()->font());
    // An empty box sets a minimum width of zero; otherwise the width is the widest text plus the
    // style's scroll bar metrics.
    int longest = 0;
    for (int i = 0; i < count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(itemText(i)));
    // Room for the scroll bar beside the longest entry.
    view()->setMinimumWidth(count() == 0 ? 0
                                         : longest + style()->pixelMetric(QStyle::PM_ScrollBarSliderMin) +
                                               style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QComboBox::showPopup();
}

} // namespace selvana
