/*
 * Moves keyboard focus between entry fields as an event filter. Enter, Return and Down go forward
 * in the focus chain and Up goes back. isEntry accepts only visible, enabled, tab-focusable
 * widgets that have no focus proxy and carry no helper mark, and that are editable line or
 * plain-text edits, combo boxes or spin boxes. nextEntry walks the focus chain within one window,
 * and eventFilter decides which key presses it takes before scrolling every enclosing scroll area
 * to the new field.
 */
#include "ui/kit/KeyNavigator.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace selvana {

namespace {

// Name of the dynamic property that markHelper sets and isEntry reads.
const char* const kHelper = "selvanaHelper";

void reveal(QWidget* widget)
{
    // Every enclosing QScrollArea scrolls, so nested scroll areas all bring the widget into view.
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up))
            scroll->ensureWidgetVisible(widget);
}

} // namespace

void KeyNavigator::markHelper(QWidget* widget)
{
    widget->setProperty(kHelper, true);
}

bool KeyNavigator::isEntry(const QWidget* widget)
{
    if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
        widget->focusProxy() || widget->property(kHelper).toBool())
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return !memo->isReadOnly();
    // Combo boxes and spin boxes count whatever their editable or read-only state.
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

QWidget* KeyNavigator::nextEntry(QWidget* widget, bool forward)
{
    QWidget* window = widget->window();
    // The walk ends when it comes back to the start widget, so a chain with no other entry yields
    // null instead of looping.
    for (QWidget* next = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
         next && next != widget; next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        // The focus chain can hold widgets of other windows, so only those in the same window are
        // taken.
        if (next->window() == window && isEntry(next))
            return next;
    }
    return nullptr;
}

bool KeyNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the widget that has the focus moves it (not the inner edit of a list or spinner).
    if (!widget || widget != QApplication::focusWidget() || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget))
        return false;
    // Dialogs (a file chooser, a message box) keep Enter for their default button.
    if (qobject_cast<QDialog*>(widget->window()))
        return false;
    const bool spinner = qobject_cast<QAbstractSpinBox*>(widget) != nullptr;
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget) && !spinner)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl and Alt combinations reach the widget unchanged.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    bool forward = true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: break;
    case Qt::Key_Down:
        if (spinner)
            return false;
        break;
    case Qt::Key_Up:
        if (spinner)
            return false;
        forward = false;
        break;
    default: return false;
    }
    if (QWidget* next = nextEntry(widget, forward)) {
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        reveal(next);
    }
    // The key is consumed even when no next entry exists, so Enter in the last field does nothing.
    return true;
}

} // namespace selvana
