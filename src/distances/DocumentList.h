#pragma once

#include "forms/ChoiceList.h"

namespace selvana {

// A drop-down list that also answers a double-click (the form's click on it).
class DocumentList : public ChoiceList {
    Q_OBJECT
public:
    using ChoiceList::ChoiceList;

    void onDoubleClick(std::function<void()> handler) { m_doubleClick.add(std::move(handler)); }
    void click() override
    {
        if (isEnabled())
            m_doubleClick();
    }

private:
    Handlers<> m_doubleClick;
};

} // namespace selvana
