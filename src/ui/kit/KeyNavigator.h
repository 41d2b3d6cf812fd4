#pragma once

#include <QObject>

class QWidget;

namespace selvana {

// Enter and Down move to the next entry field, Up to the previous one, in the tab order:
// buttons, grids, read-only fields and the helper lists beside fields are passed over, so a
// key typed next never presses a button or lands in a helper. Tab keeps its usual order.
// Multi-line fields and open lists keep their own use of these keys; date and time
// spinners keep Down and Up for their value.
class KeyNavigator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Marks a widget as a helper beside an entry field (a list to fill it from).
    static void markHelper(QWidget* widget);
    static bool isEntry(const QWidget* widget);
    // The entry field the keys move to from widget, or null when there is none.
    static QWidget* nextEntry(QWidget* widget, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace selvana
