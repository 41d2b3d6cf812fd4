#pragma once

#include "reports/Report.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <memory>
#include <unordered_map>

class QFontMetricsF;

namespace selvana {

// Measures text in millimetres with the metrics of the real font at print
// resolution, and breaks it into lines. Widths and line breaks are cached per
// font, as a long table repeats the same dates, amounts and names.
class TextMeasurer {
public:
    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    static QFont qFont(const ReportFont& font);
    // Arial is what printouts ask for; Liberation Sans has the same metrics.
    static void installFontSubstitutes();

    qreal lineHeight(const ReportFont& font);
    qreal width(const ReportFont& font, const QString& text);

    struct Lines {
        QStringList lines;
        QList<qsizetype> starts; // where each line begins in the text with its breaks made '\n'
        bool overflow = false;   // some line did not fit although wrapping was not asked for
        bool more = false;       // stopped at the line limit with text left over
    };
    // Explicit line breaks always count; wordWrap breaks at spaces and after a hyphen
    // inside a word, and inside a word only when it is wider than the whole width. Text
    // that does not fit unwrapped is wrapped the same way, never clipped, and reported
    // as overflow; a word is then kept whole, as a number or a date cut in two would read
    // wrong. With a line limit, breaking stops after that many lines.
    Lines breakLines(const ReportFont& font, const QString& text, qreal maxWidth, bool wordWrap,
                     qsizetype lineLimit = -1);
    // The text with "\r\n" and "\r" made '\n': what Lines::starts count in.
    static QString withNewlines(const QString& text);

private:
    struct FontEntry;
    struct FontHash {
        size_t operator()(const ReportFont& font) const { return qHash(font); }
    };
    FontEntry& entry(const ReportFont& font);
    qreal width(FontEntry& entry, const QString& text);
    struct Wrap;
    void wrapParagraph(Wrap& wrap, qsizetype from, qsizetype to);
    qsizetype breakWord(Wrap& wrap, qsizetype from, qsizetype to);

    QImage m_device;
    std::unordered_map<ReportFont, std::unique_ptr<FontEntry>, FontHash> m_fonts;
    const ReportFont* m_lastFont = nullptr;
    FontEntry* m_lastEntry = nullptr;
};

} // namespace selvana
