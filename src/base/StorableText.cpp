#include "base/StorableText.h"

#include "base/AppError.h"
#include "base/Windows1250.h"

using namespace Qt::StringLiterals;

namespace selvana::StorableText {

namespace {

// C0 and C1 controls and DEL: the code page has bytes for most of them, but typed or pasted
// into a field they are never meant, and a reader of the file would stumble on them.
bool isControl(char16_t ch)
{
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

} // namespace

qsizetype firstUnstorable(const QString& text, bool multiLine)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\r' || ch == u'\n') {
            if (multiLine)
                continue;
            return i;
        }
        if (isControl(ch.unicode()))
            return i;
        if (ch.unicode() < 0x80)
            continue;
        if (ch.isSurrogate() || !Windows1250::canEncode(QStringView(&ch, 1)))
            return i;
    }
    return -1;
}

void check(const QString& text, bool multiLine)
{
    const qsizetype at = firstUnstorable(text, multiLine);
    if (at < 0)
        return;
    const QChar bad = text.at(at);
    const QString shown = bad == u'\t'                     ? u"TAB"_s
                          : (bad == u'\r' || bad == u'\n') ? u"novi red"_s
                          : isControl(bad.unicode())       ? u"kontrolni znak"_s
                                                           : QString(bad);
    throw AppError(
        u"Tekst sadrži znak koji se ne može spremiti: %1. Uklonite ga i pokušajte ponovno."_s.arg(shown));
}

} // namespace selvana::StorableText
