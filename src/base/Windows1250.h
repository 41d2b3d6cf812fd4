#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page of our table files, by table: it is fast, and it does not depend on the
// platform's codec library carrying Windows code pages.
namespace selvana::Windows1250 {

// Never fails: the five unassigned bytes become the C1 controls of the same number, as
// Windows itself decodes them, so they also encode back.
QString decode(QByteArrayView bytes);

// Writes the bytes.size() characters of bytes from out on and returns the end.
char16_t* decodeTo(char16_t* out, QByteArrayView bytes);

// Appends the bytes of text to out; false, with out as it was, when a character has no byte.
bool appendEncoded(QByteArray& out, QStringView text);

bool canEncode(QStringView text);

// Writes the text.size() bytes of text from out on and returns the end; nullptr when a
// character has no byte (what was written before it stays).
char* encodeTo(char* out, QStringView text);

// Writes the bytes of text from out on up to its first control character (below U+0020) or
// character without a byte, and returns how many it wrote: text.size() when it wrote all.
// Callers that treat control characters their own way go on from there.
qsizetype encodePrintable(char* out, QStringView text);

} // namespace selvana::Windows1250
