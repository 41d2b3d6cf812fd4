#pragma once

#include "forms/Form.h"

namespace selvana {

// A progress text in status panel 1 for the length of one piece of work: shown at the start,
// replaced by the closing text when the work is done, and cleared when the work is refused or
// fails, so no "Spremam ..." stays behind after an error.
class StatusTask {
public:
    StatusTask(Form& form, const QString& text) : m_form(form) { m_form.setStatus(1, text); }
    ~StatusTask()
    {
        if (!m_done)
            m_form.setStatus(1, QString());
    }
    StatusTask(const StatusTask&) = delete;
    StatusTask& operator=(const StatusTask&) = delete;

    void done(const QString& text)
    {
        m_done = true;
        m_form.setStatus(1, text);
    }

private:
    Form& m_form;
    bool m_done = false;
};

} // namespace selvana
