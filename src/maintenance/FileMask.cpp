#include "maintenance/FileMask.h"

namespace selvana {

bool matchesFileMask(QStringView name, QStringView mask)
{
    // Greedy with one backtrack point: the last "*" takes one more character on a mismatch.
    qsizetype n = 0, m = 0, starMask = -1, starName = 0;
    const auto same = [](QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); };
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && same(mask[m], name[n])) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

} // namespace selvana
