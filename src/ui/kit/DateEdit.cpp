#include "ui/kit/DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// The drop-down arrow of the style, as on the lists beside.
QIcon arrowIcon(QWidget* widget)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(widget);
    option.rect = pixmap.rect();
    widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, widget);
    return QIcon(pixmap);
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(u"dd.mm.gggg"_s);
    QAction* open = addAction(arrowIcon(this), QLineEdit::TrailingPosition);
    open->setToolTip(u"Kalendar"_s);
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (isModified()) {
            setModified(false);
            emit typed(text());
        }
    });
}

void DateEdit::showCalendar()
{
    if (m_calendar)
        return;
    // A popup of its own, so that leaving it closes it like a drop-down list.
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setLocale(QLocale(QLocale::Croatian, QLocale::Croatia)); // month and day names
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    calendar->setSelectedDate(m_calendarDate.isValid() ? m_calendarDate : QDate::currentDate());
    m_calendar = calendar;
    connect(calendar, &QCalendarWidget::activated, this, [this, calendar](const QDate& date) {
        calendar->close();
        setModified(false);
        emit picked(date);
    });
    connect(calendar, &QCalendarWidget::clicked, calendar, [calendar](const QDate& date) {
        // A click picks at once; the keyboard picks with Enter (activated).
        emit calendar->activated(date);
    });

    // Below the edit, or above it where the screen ends.
    calendar->adjustSize();
    const QRect screen = this->screen()->availableGeometry();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (at.y() + calendar->height() > screen.bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - calendar->height());
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - calendar->width())));
    calendar->move(at);
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace selvana
