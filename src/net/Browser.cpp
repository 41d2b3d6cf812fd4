/*
 * Opens an address through QDesktopServices and reports whether that succeeded.
 */
#include "net/Browser.h"

#include <QDesktopServices>

namespace selvana {

bool DesktopBrowser::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace selvana
