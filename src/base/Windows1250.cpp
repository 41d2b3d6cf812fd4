/*
 * Converts between Windows-1250 bytes and UTF-16 text with two tables: kHigh gives the character
 * of each byte from 0x80 on, and kEncode, built from it at compile time, gives the byte of each
 * character below U+2123. decode and decodeTo widen byte by byte, with an SSE2 path that copies
 * sixteen ASCII bytes at once. encodeTo and appendEncoded run encodePrintable over stretches of
 * printable text and write the control characters between those stretches themselves. A character
 * without a byte stops encoding: encodeTo returns nullptr and appendEncoded restores the array's
 * size.
 */
#include "base/Windows1250.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace selvana::Windows1250 {

namespace {

// Characters of bytes 0x80..0xFF; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr std::size_t kEncodeSize = 0x2123; // one past the highest character, U+2122

// Byte of each character below kEncodeSize; 0 marks a character the code page lacks.
constexpr std::array<std::uint8_t, kEncodeSize> kEncode = [] {
    // Value-initialised, so every character not filled below keeps the byte 0 that encodeUnit
    // reads as missing.
    std::array<std::uint8_t, kEncodeSize> table{};
    for (unsigned b = 0; b < 0x80; ++b)
        table[b] = std::uint8_t(b);
    // Inverts kHigh entry by entry, after the ASCII identity, so the character a high byte decodes
    // to is looked up under that byte here.
    for (unsigned b = 0x80; b < 0x100; ++b)
        table[kHigh[b - 0x80]] = std::uint8_t(b);
    return table;
}();

bool encodeUnit(char16_t ch, char& byte)
{
    // U+0000 legitimately has byte 0, so a 0 in the table means missing only for other characters;
    // anything from kEncodeSize on, surrogates included, has no byte.
    if (ch >= kEncodeSize || (ch != 0 && kEncode[ch] == 0))
        return false;
    byte = char(kEncode[ch]);
    return true;
}

char16_t decodeByte(char raw)
{
    const auto b = std::uint8_t(raw);
    return b < 0x80 ? char16_t(b) : kHigh[b - 0x80];
}

} // namespace

QString decode(QByteArrayView bytes)
{
    // Sized up front, because decodeTo writes exactly one UTF-16 unit per byte and so fills every
    // place.
    QString text(bytes.size(), Qt::Uninitialized);
    decodeTo(reinterpret_cast<char16_t*>(text.data()), bytes);
    return text;
}

char16_t* decodeTo(char16_t* out, QByteArrayView bytes)
{
    const char* const in = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Our texts are mostly ASCII: sixteen bytes without a high bit are widened at once.
    const __m128i zero = _mm_setzero_si128();
    // Example: 40 bytes give two rounds of sixteen here and leave eight bytes for the tail loop
    // below.
    for (; n - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // A set high bit in any of the sixteen bytes sends the whole block through the table
        // lookup.
        if (_mm_movemask_epi8(chunk) != 0) {
            for (qsizetype k = i; k < i + 16; ++k)
                out[k] = decodeByte(in[k]);
            continue;
        }
        // Interleaving with zero bytes widens the low and the high eight bytes to 16-bit units,
        // each equal to its ASCII character.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < n; ++i)
        out[i] = decodeByte(in[i]);
    return out + n;
}

bool appendEncoded(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    // Room for one byte per unit, which is the count encodeTo writes on success; truncating below
    // restores out on failure.
    out.resize(start + text.size());
    if (!encodeTo(out.data() + start, text)) {
        out.truncate(start);
        return false;
    }
    return true;
}

qsizetype encodePrintable(char* out, QStringView text)
{
    const char16_t* const in = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Eight printable ASCII characters at a time, the common case of our texts. The
        // comparisons are signed: characters from U+8000 on fail the first one.
        const __m128i belowSpace = _mm_set1_epi16(0x1F);
        const __m128i ascii = _mm_set1_epi16(0x80);
        // A block with any unit outside U+0020..U+007F ends the vector loop; the scalar loop below
        // then takes up to eight units, and if it passes them the outer loop tries vectors again.
        for (; n - i >= 8; i += 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i printable =
                _mm_and_si128(_mm_cmpgt_epi16(chunk, belowSpace), _mm_cmplt_epi16(chunk, ascii));
            if (_mm_movemask_epi8(printable) != 0xFFFF)
                break;
            // Packing saturates to bytes, but every unit here is below 0x80, so the low eight
            // bytes are the characters themselves; only those eight are stored.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(chunk, chunk));
        }
#endif
        // Example: "ab\tc" is too short for vectors; 'a' and 'b' are written here and the tab
        // returns 2.
        for (const qsizetype stop = std::min(n, i + 8); i < stop; ++i) {
            const char16_t unit = in[i];
            // Unsigned wrap-around makes this one test for 0x20..0x7F; other units go through the
            // table, and control characters end the run.
            if (unsigned(unit) - 0x20u < 0x60u)
                out[i] = char(unit);
            else if (unit < 0x20 || !encodeUnit(unit, out[i]))
                return i;
        }
    }
    return n;
}

char* encodeTo(char* out, QStringView text)
{
    for (;;) {
        // Each round writes one printable stretch, then one control character, then goes on with
        // the rest: "a\nb" writes 'a', then '\n', then 'b', and returns out + 3.
        const qsizetype done = encodePrintable(out, text);
        out += done;
        if (done == text.size())
            return out;
        const char16_t unit = text[done].unicode();
        // A stop at a unit from U+0020 on means that character has no byte.
        if (unit >= 0x20)
            return nullptr;
        *out++ = char(unit); // control characters are bytes of their own
        text = text.sliced(done + 1);
    }
}

bool canEncode(QStringView text)
{
    char byte = 0;
    // Control characters pass here, because encodeTo writes them as bytes too.
    for (const QChar ch : text) {
        if (!encodeUnit(ch.unicode(), byte))
            return false;
    }
    return true;
}

} // namespace selvana::Windows1250
