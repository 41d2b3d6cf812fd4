#pragma once

#include "forms/Form.h"

namespace selvana {

// The status text of work in hand ("Spremam ..."). Work that is refused, fails or is declined
// takes the text away again, so the status bar never says something is still going on.
class StatusTask {
public:
    StatusTask(Form& form, const QString& progress, int panel = 1)
        : m_form(form), m_progress(progress), m_panel(panel)
    {
        m_form.setStatus(m_panel, m_progress);
    }
    ~StatusTask()
    {
        if (!m_done && m_form.status(m_panel) == m_progress)
            m_form.setStatus(m_panel, QString());
    }
    StatusTask(const StatusTask&) = delete;
    StatusTask& operator=(const StatusTask&) = delete;

    void done(const QString& text)
    {
        m_done = true;
        m_form.setStatus(m_panel, text);
    }

private:
    Form& m_form;
    const QString m_progress;
    const int m_panel;
    bool m_done = false;
};

} // namespace selvana
