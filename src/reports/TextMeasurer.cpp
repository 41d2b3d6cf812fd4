#include "reports/TextMeasurer.h"

#include <QFontMetricsF>

#include <algorithm>
#include <mutex>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// The resolution of QPdfWriter: text is measured as it will be written.
constexpr int measureDpi = 1200;
constexpr qreal mmPerPixel = 25.4 / measureDpi;
constexpr qreal tolerance = 0.001;
// Qt adds advances up in 26.6 fixed point, which wraps around past 2^25 pixels: some
// hundred thousand characters at this resolution. Longer texts are measured in pieces.
constexpr qsizetype measurePiece = 4096;
// More characters than any line holds, even of the smallest print: a text this long whose
// start is already too wide is not measured whole.
constexpr qsizetype longerThanALine = 1024;

struct WrapKey {
    QString text;
    qint64 width;
    bool wordWrap;
    qsizetype lineLimit;
    friend bool operator==(const WrapKey&, const WrapKey&) = default;
};

size_t qHash(const WrapKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.width, key.wordWrap, key.lineLimit);
}

QString chopTrailingSpaces(QString line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == u' ')
        --end;
    line.truncate(end);
    return line;
}

} // namespace

struct TextMeasurer::FontEntry {
    FontEntry(const QFont& font, QPaintDevice* device)
        : metrics(font, device), lineHeight(metrics.lineSpacing() * mmPerPixel)
    {}
    qreal measure(const QString& text) const
    {
        if (text.size() <= measurePiece)
            return metrics.horizontalAdvance(text) * mmPerPixel;
        qreal pixels = 0;
        for (qsizetype from = 0; from < text.size();) {
            qsizetype length = std::min(measurePiece, text.size() - from);
            if (text.at(from + length - 1).isHighSurrogate())
                --length;
            pixels += metrics.horizontalAdvance(text.mid(from, length));
            from += length;
        }
        return pixels * mmPerPixel;
    }

    QFontMetricsF metrics;
    qreal lineHeight;
    QHash<QString, qreal> widths;
    QHash<WrapKey, Lines> wrapped;
};

TextMeasurer::TextMeasurer() : m_device(1, 1, QImage::Format_Mono)
{
    installFontSubstitutes();
    const int dotsPerMeter = qRound(measureDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

TextMeasurer::~TextMeasurer() = default;

void TextMeasurer::installFontSubstitutes()
{
    static std::once_flag once;
    std::call_once(once, [] { QFont::insertSubstitution(u"Arial"_s, u"Liberation Sans"_s); });
}

QFont TextMeasurer::qFont(const ReportFont& font)
{
    QFont result(font.family);
    result.setPointSizeF(font.pointSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // Hinting would make widths depend on the device; the PDF has none.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

TextMeasurer::FontEntry& TextMeasurer::entry(const ReportFont& font)
{
    if (m_lastFont && *m_lastFont == font)
        return *m_lastEntry;
    auto it = m_fonts.find(font);
    if (it == m_fonts.end())
        it = m_fonts.emplace(font, std::make_unique<FontEntry>(qFont(font), &m_device)).first;
    m_lastFont = &it->first;
    m_lastEntry = it->second.get();
    return *m_lastEntry;
}

qreal TextMeasurer::lineHeight(const ReportFont& font)
{
    return entry(font).lineHeight;
}

qreal TextMeasurer::width(const ReportFont& font, const QString& text)
{
    return width(entry(font), text);
}

qreal TextMeasurer::width(FontEntry& entry, const QString& text)
{
    auto it = entry.widths.constFind(text);
    if (it != entry.widths.constEnd())
        return *it;
    const qreal result = entry.measure(text);
    entry.widths.insert(text, result);
    return result;
}

// One run of line breaking: lines are ranges of the text, so the rest of a text cut at a
// line limit is known without searching for it.
struct TextMeasurer::Wrap {
    FontEntry& entry;
    const QString& text;
    qreal maxWidth;
    bool breakWords;
    qsizetype limit;
    Lines& out;

    bool fits(qsizetype from, qsizetype to) const
    {
        if (to - from > longerThanALine &&
            entry.measure(text.mid(from, longerThanALine)) > maxWidth + tolerance)
            return false;
        return entry.measure(text.mid(from, to - from)) <= maxWidth + tolerance;
    }
    // False, and nothing added, once the limit is reached: the text goes on beyond it.
    bool add(qsizetype from, qsizetype to, bool chop = true)
    {
        if (limit >= 0 && out.lines.size() >= limit) {
            out.more = true;
            return false;
        }
        const QString line = text.mid(from, to - from);
        out.lines.append(chop ? chopTrailingSpaces(line) : line);
        out.starts.append(from);
        return true;
    }
};

namespace {

bool isHyphen(QChar c)
{
    return c == u'-' || c == QChar(0x2010) || c == QChar(0x2013);
}

// A line may end after a hyphen that joins two words ("Rijeka-Ljubljana"), not after a
// sign or inside a range of numbers ("-5", "12-15").
bool breaksAfter(const QString& text, qsizetype at, qsizetype wordStart, qsizetype end)
{
    return isHyphen(text.at(at)) && at > wordStart && at + 1 < end && text.at(at - 1).isLetterOrNumber() &&
           text.at(at + 1).isLetter();
}

} // namespace

QString TextMeasurer::withNewlines(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString result = text;
    result.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return result;
}

TextMeasurer::Lines TextMeasurer::breakLines(const ReportFont& font, const QString& text, qreal maxWidth,
                                             bool wordWrap, qsizetype lineLimit)
{
    if (text.isEmpty())
        return {};
    if (lineLimit == 0)
        return {{}, {}, false, true};
    FontEntry& fontEntry = entry(font);
    const bool oneParagraph = !text.contains(u'\n') && !text.contains(u'\r');
    const bool tooLong =
        text.size() > longerThanALine && fontEntry.measure(text.left(longerThanALine)) > maxWidth;
    if (oneParagraph && !tooLong && width(fontEntry, text) <= maxWidth + tolerance)
        return {{text}, {0}, false, false};

    const WrapKey key{text, qRound64(maxWidth * 1000), wordWrap, lineLimit};
    if (auto it = fontEntry.wrapped.constFind(key); it != fontEntry.wrapped.constEnd())
        return *it;

    const QString normalized = withNewlines(text);
    QList<std::pair<qsizetype, qsizetype>> paragraphs;
    for (qsizetype from = 0;;) {
        const qsizetype end = normalized.indexOf(u'\n', from);
        paragraphs.append({from, end < 0 ? normalized.size() : end});
        if (end < 0)
            break;
        from = end + 1;
    }
    Lines result;
    Wrap wrap{fontEntry, normalized, maxWidth, wordWrap, lineLimit, result};
    if (!wordWrap) {
        result.overflow = std::any_of(paragraphs.cbegin(), paragraphs.cend(), [&](const auto& paragraph) {
            return !wrap.fits(paragraph.first, paragraph.second);
        });
    }
    for (const auto& [from, to] : paragraphs) {
        if (result.more)
            break;
        if (!wordWrap && !result.overflow)
            wrap.add(from, to, false);
        else
            wrapParagraph(wrap, from, to);
    }
    fontEntry.wrapped.insert(key, result);
    return result;
}

void TextMeasurer::wrapParagraph(Wrap& wrap, qsizetype from, qsizetype to)
{
    if (wrap.fits(from, to)) {
        wrap.add(from, to, false);
        return;
    }
    const QString& text = wrap.text;
    const qsizetype linesBefore = wrap.out.lines.size();
    // The line being filled: [lineStart, lineEnd), or none.
    qsizetype lineStart = -1;
    qsizetype lineEnd = -1;
    for (qsizetype pos = from; pos < to;) {
        // The next piece: a word, or the part of one up to a hyphen it may break after.
        qsizetype start = pos;
        while (start < to && text.at(start) == u' ')
            ++start;
        if (start == to)
            break; // spaces at a break vanish
        qsizetype end = start;
        while (end < to && text.at(end) != u' ') {
            const qsizetype at = end++;
            if (breaksAfter(text, at, start, to))
                break;
        }
        pos = end;
        if (lineStart >= 0) {
            if (wrap.fits(lineStart, end)) {
                lineEnd = end;
                continue;
            }
            if (!wrap.add(lineStart, lineEnd))
                return;
            lineStart = -1;
        }
        if (!wrap.breakWords || wrap.fits(start, end)) {
            lineStart = start;
        } else {
            lineStart = breakWord(wrap, start, end);
            if (lineStart < 0)
                return;
        }
        lineEnd = end;
    }
    if (lineStart >= 0)
        wrap.add(lineStart, lineEnd);
    else if (wrap.out.lines.size() == linesBefore)
        wrap.add(from, from);
}

qsizetype TextMeasurer::breakWord(Wrap& wrap, qsizetype from, qsizetype to)
{
    // Only pieces about a line long are measured: a word may run over pages, and measuring
    // all that is left of it for every line took time growing with the square of its length.
    const auto fits = [&](qsizetype start, qsizetype length) { return wrap.fits(start, start + length); };
    qsizetype pos = from;
    qsizetype guess = 1;
    for (;;) {
        const qsizetype left = to - pos;
        // The longest prefix that fits lies between a probe that fits and one that does not.
        qsizetype fitting = 0;
        qsizetype probe = std::min(guess, left);
        while (probe < left && fits(pos, probe)) {
            fitting = probe;
            probe = std::min(2 * probe, left);
        }
        if (probe == left && fits(pos, left))
            return pos;
        // At least one character, so the text advances.
        qsizetype low = std::max<qsizetype>(fitting, 1);
        qsizetype high = probe - 1;
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (fits(pos, middle))
                low = middle;
            else
                high = middle - 1;
        }
        if (wrap.text.at(pos + low - 1).isHighSurrogate())
            low = low > 1 ? low - 1 : low + 1;
        if (!wrap.add(pos, pos + low, false))
            return -1;
        pos += low;
        guess = low;
    }
}

} // namespace selvana
