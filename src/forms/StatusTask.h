#pragma once

#include "forms/Form.h"

namespace selvana {

// The progress text of one piece of work in status panel 1: shown at the start, replaced by
// the closing text when the work is done; work that is refused or fails leaves it empty.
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
