#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPointer>

namespace selvana {

// A date typed as text ("14.3.2013", "14032013") or picked from a calendar that opens from
// the button at its end (or Alt+Down, F4). The text is read when the typing ends, so no
// half-typed date ever counts.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date the calendar opens on.
    void setCalendarDate(const QDate& date) { m_calendarDate = date; }
    void showCalendar();
    // The open calendar, or null.
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    // The user ended typing a text that differs from what the edit was given last.
    void typed(const QString& text);
    void picked(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate m_calendarDate;
    QPointer<QCalendarWidget> m_calendar; // null again once the popup is gone
};

} // namespace selvana
