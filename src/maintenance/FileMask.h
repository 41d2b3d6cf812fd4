#pragma once

#include <QStringView>

namespace selvana {

// A file-name wildcard: "*" stands for any run of characters, everything else for itself
// (letter case aside, as on the system the masks come from).
bool matchesFileMask(QStringView name, QStringView mask);

} // namespace selvana
