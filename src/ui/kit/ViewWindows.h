#pragma once

#include "forms/Windows.h"

#include <functional>
#include <map>

namespace selvana {

// The view's side of the window seam: each other window registers how it opens (created on
// first use, raised afterwards); a window nobody registered is not opened.
class ViewWindows : public Windows {
public:
    using Opener = std::function<void(int page)>;

    void setOpener(Window window, Opener opener) { m_openers[window] = std::move(opener); }
    void open(Window window, int page) override
    {
        const auto it = m_openers.find(window);
        if (it != m_openers.end() && it->second)
            it->second(page);
    }

private:
    std::map<Window, Opener> m_openers;
};

} // namespace selvana
