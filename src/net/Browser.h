#pragma once

#include <QUrl>

namespace selvana {

// The system's way of opening an address or a document with its default program.
class Browser {
public:
    virtual ~Browser() = default;
    // false when the system has nothing to open it with
    virtual bool open(const QUrl& url) = 0;
};

// QDesktopServices: the registered web browser or document viewer.
class DesktopBrowser : public Browser {
public:
    bool open(const QUrl& url) override;
};

} // namespace selvana
