#pragma once

#include <QString>

namespace selvana::StorableText {

// The position of the first character of text that the table files cannot hold (outside
// Windows-1250, a TAB or another control character, or a line break in a single-line
// field); -1 when all is well.
qsizetype firstUnstorable(const QString& text, bool multiLine);
// Throws AppError with the user's message when text holds such a character.
void check(const QString& text, bool multiLine = false);

} // namespace selvana::StorableText
