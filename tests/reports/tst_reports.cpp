/*
 * Tests the report engine from start to finish with Qt Test. Helpers build a list report with a
 * title, a page header, a page-number footer and table groups over a two-column data source.
 * ReportEngine::layout turns the report into pages, and the helpers then pick items back out by
 * band, text or left edge. Layout checks compare positions and widths against PrintMetrics, which
 * measures text without going through the engine. The PDF checks write files with ReportPainter
 * and read them back with pdftotext, or make writing fail through folder permissions or a
 * FileSizeLimit. Every test but the timing one shares m_engine.
 */
#include "TimeLimit.h"
#include "base/AppError.h"
#include "reports/ReportDataSource.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPainter.h"
#include "reports/TextMeasurer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace selvana;

namespace {

// Page geometry in millimetres, matching the margins that listReport sets on every side.
constexpr qreal margin = 10;
constexpr qreal paperHeight = 297;
constexpr qreal footerHeight = 5;
// Top edge of the page footer: 297 - 10 - 5 = 282 mm. Body items must end at or above it.
constexpr qreal footerTop = paperHeight - margin - footerHeight;
// Y of the rule under the page header, so body content on later pages starts at margin + 6 = 16
// mm.
constexpr qreal headerHeight = 6;
// Width of the wrapping name column in table(), and the limit every wrapped line is measured
// against.
constexpr qreal nameWidth = 60;
// Allowed difference when comparing millimetre positions, which are floating point.
constexpr qreal tolerance = 0.01;

// Builds a ReportFont with only size and boldness set, so every other field keeps its default.
ReportFont font(qreal size, bool bold = false)
{
    ReportFont result;
    result.pointSize = size;
    result.bold = bold;
    return result;
}

// Data with columns broj and ime, which the {broj} and {ime} fields in table() refer to. Row i
// holds "i." and a numbered name; rows = 0 gives a source with no records.
TableDataSource people(int rows)
{
    TableDataSource data({u"broj"_s, u"ime"_s}, {});
    for (int i = 1; i <= rows; ++i)
        data.addRow({QString::number(i) + u'.', u"Djelatnik %1"_s.arg(i)});
    return data;
}

// A sub-table: caption, column heads, a number and a wrapping name per row, a total.
ReportGroup table(const QString& caption, const ReportDataSource* data)
{
    // The group only points at the data source, so the source must outlive every layout of the
    // returned group.
    ReportGroup group;
    group.data = data;
    // The caption is 6 mm tall. captionStaysWithFirstRow expects the column heads exactly 6 mm
    // below the caption's top.
    group.caption.items = {ReportItem::textBox({0, 0, 100, 6}, caption, font(10, true))};
    // Column heads are 5 mm tall, with a rule at y = 5 spanning the 190 mm body width. Tests look
    // for the "Broj" head to find them on each page.
    group.columnHeads.items = {
        ReportItem::textBox({0, 0, 15, 5}, u"Broj"_s, font(8, true), Qt::AlignRight),
        ReportItem::textBox({20, 0, nameWidth, 5}, u"Ime"_s, font(8, true)),
        ReportItem::line({0, 5}, {190, 5}),
    };
    // Nominal row height. A wrapped name can make the laid-out row taller than this.
    group.detail.height = 5;
    // The number box sits at x 0 and the name box at x 20; column() tells them apart by these left
    // edges. Only the name box has wordWrap set.
    group.detail.items = {
        ReportItem::textBox({0, 0, 15, 5}, u"{broj}"_s, font(8), Qt::AlignRight),
        ReportItem::textBox({20, 0, nameWidth, 5}, u"{ime}"_s, font(8), Qt::AlignLeft | Qt::AlignTop, true),
        ReportItem::columnRule(18, 5),
    };
    group.summary.items = {ReportItem::textBox({0, 0, 100, 5}, caption + u" ukupno"_s, font(8, true))};
    return group;
}

Report listReport(const QList<ReportGroup>& groups)
{
    // Margins of 10 mm on all sides put every body coordinate at margin plus its band offset in
    // the checks.
    Report report;
    report.margins = {margin, margin, margin, margin};
    ReportSection section;
    // The title is 12 mm tall and only appears on page 1. Its {naslov} field is filled from the
    // report value set below.
    section.title.items = {ReportItem::textBox({0, 0, 190, 12}, u"{naslov}"_s, font(16, true),
                                               Qt::AlignHCenter | Qt::AlignVCenter)};
    // The page header is the text "Zaglavlje stranice" with a rule at headerHeight.
    // bandsOnEveryPage expects it on every page.
    section.pageHeader.items = {ReportItem::textBox({0, 0, 190, 5}, u"Zaglavlje stranice"_s, font(8)),
                                ReportItem::line({0, headerHeight}, {190, headerHeight})};
    // The footer is a single item, so each page has exactly one PageFooter item. pageNumbers
    // replaces its text to try other formats.
    section.pageFooter.items = {
        ReportItem::textBox({0, 0, 190, footerHeight}, u"{page}/{pages}"_s, font(8), Qt::AlignRight)};
    section.groups = groups;
    // The section summary follows the last group, so its text marks the last page.
    section.summary.items = {ReportItem::textBox({0, 0, 190, 5}, u"Kraj izvještaja"_s, font(8, true))};
    report.sections = {section};
    report.setValue(u"naslov"_s, u"Popis putnih naloga"_s);
    return report;
}

// Returns copies of the page's items in the given band, keeping page order.
QList<LaidOutItem> itemsOf(const LaidOutPage& page, ReportBandKind band)
{
    QList<LaidOutItem> result;
    for (const LaidOutItem& item : page.items) {
        if (item.band == band)
            result.append(item);
    }
    return result;
}

// Returns the first Text item whose text matches exactly, or nullptr. The pointer points into
// page.items, so it is only valid while that page lives.
const LaidOutItem* findText(const LaidOutPage& page, const QString& text)
{
    for (const LaidOutItem& item : page.items) {
        if (item.kind == ReportItemKind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

// Detail texts of one column (by left edge) over all pages, in order.
QStringList column(const QList<LaidOutPage>& pages, qreal left)
{
    QStringList result;
    for (const LaidOutPage& page : pages) {
        for (const LaidOutItem& item : itemsOf(page, ReportBandKind::Detail)) {
            if (item.kind == ReportItemKind::Text && qAbs(item.rect.left() - (margin + left)) < tolerance)
                result.append(item.text);
        }
    }
    return result;
}

// Measures independently of the engine, at the PDF's resolution, in millimetres.
class PrintMetrics {
public:
    // A 1x1 mono image serves only as a paint device carrying the resolution, so the metrics are
    // in 1200 dpi device pixels.
    explicit PrintMetrics(const ReportFont& reportFont) : m_device(1, 1, QImage::Format_Mono)
    {
        // 1200 dots per inch is 1200 / 0.0254 ≈ 47244 dots per metre.
        m_device.setDotsPerMeterX(qRound(1200 / 0.0254));
        m_device.setDotsPerMeterY(qRound(1200 / 0.0254));
        QFont qfont(u"Liberation Sans"_s);
        qfont.setPointSizeF(reportFont.pointSize);
        qfont.setBold(reportFont.bold);
        // Without hinting, glyph advances are not snapped to whole pixels, so widths scale in step
        // with point size.
        qfont.setHintingPreference(QFont::PreferNoHinting);
        // The metrics are built in place because QFontMetricsF has no default constructor and must
        // bind to m_device after the image exists.
        m_metrics.emplace(qfont, &m_device);
    }
    // Converts pixels to millimetres: 1200 px is one inch, i.e. 25.4 mm.
    qreal width(const QString& text) const { return m_metrics->horizontalAdvance(text) * 25.4 / 1200; }

private:
    QImage m_device;
    std::optional<QFontMetricsF> m_metrics;
};

// Builds a throwaway PrintMetrics for each call. This is fine for the few lines checked per test;
// the timing test keeps one instance instead.
qreal textWidthMm(const ReportFont& reportFont, const QString& text)
{
    return PrintMetrics(reportFont).width(text);
}

// Returns "riječ1 riječ2 …" joined by single spaces with no trailing space. Each word has a
// distinct number, so losing or reordering text shows up in the comparisons.
QString longText(int words)
{
    QStringList result;
    for (int i = 1; i <= words; ++i)
        result.append(u"riječ%1"_s.arg(i));
    return result.join(u' ');
}

// Where pdftotext finds a word on the first page, in points from the top-left corner.
QPointF wordPosition(const QString& pdftotext, const QString& pdf, const QString& word)
{
    QProcess process;
    // -f 1 -l 1 limits the output to page 1, and "-" sends the bounding-box HTML to standard
    // output instead of a file.
    process.start(pdftotext, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, u"-"_s});
    // A timeout returns a null point, which the caller treats as "not found".
    if (!process.waitForFinished(30000))
        return {};
    // The word is inserted into the pattern as it stands, so it is matched as a regular
    // expression. The pattern takes the first element whose text is exactly that word.
    const QRegularExpression pattern(u"xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>"_s + word + u"<"_s);
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(process.readAllStandardOutput()));
    // Returns a null QPointF when nothing matches. A real match at the exact origin would look the
    // same, but text never sits at the page corner.
    return match.hasMatch() ? QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QPointF();
}

// A disk that is full beyond `bytes`: every file this process writes stops there. Writes past
// the limit fail with EFBIG instead of killing the process with SIGXFSZ.
class FileSizeLimit {
public:
    // Saves the old limit and signal handler before changing anything, so the destructor can put
    // both back. Only the soft limit is lowered; the hard limit stays as it was.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // The signal is ignored before the limit is lowered, so no write can raise SIGXFSZ while
        // the default action still applies.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores in reverse order: the limit first, then the handler, so no oversized write happens
    // while the signal is handled by default again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Copying is not allowed, so the saved settings are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Returns an empty array when the file cannot be opened. A file missing before and after a failed
// write therefore compares equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ways failedWriteKeepsOldPdf makes a PDF write fail: no permission to create files, a size
// limit hit early, or a limit one byte short of the full file.
enum class WriteFailure { ReadOnlyFolder, WhilePainting, AtTheEnd };

} // namespace

// Registers the enum with the meta-type system, which QTest::addColumn and QFETCH need for a
// custom type.
Q_DECLARE_METATYPE(WriteFailure)

class TestReports : public QObject {
    Q_OBJECT

private slots:
    void bandsOnEveryPage();
    void pageNumbers_data();
    void pageNumbers();
    void fieldTexts_data();
    void fieldTexts();
    void wrappedRowGrows();
    void grownTextPushesItemsBelow();
    void textThatDoesNotFit_data();
    void textThatDoesNotFit();
    void shrinkToFit_data();
    void shrinkToFit();
    void breaksOnlyBetweenWords_data();
    void breaksOnlyBetweenWords();
    void limitedTextKeepsItsBox_data();
    void limitedTextKeepsItsBox();
    void ownColumnMovesOnlyItsColumn();
    void leftOutGroupLetsNextMoveUp_data();
    void leftOutGroupLetsNextMoveUp();
    void longTableRepeatsColumnHeads();
    void captionStaysWithFirstRow();
    void tallRowSplitsAcrossPages();
    void tableEndsWithRuleOnPageItLeaves();
    void longTextTakesLinearTime_data();
    void longTextTakesLinearTime();
    void writesPdf();
    void printerPlacesLikePdf();
    void unwritablePathThrows_data();
    void unwritablePathThrows();
    void failedWriteKeepsOldPdf_data();
    void failedWriteKeepsOldPdf();

private:
    // One engine is shared by all test functions except longTextTakesLinearTime, which needs one
    // that has measured nothing yet.
    ReportEngine m_engine;
};

void TestReports::bandsOnEveryPage()
{
    // 120 rows of 5 mm need more than the roughly 254 mm of body space on page 1, so the report
    // spans at least three pages.
    const TableDataSource data = people(120);
    const QList<LaidOutPage> pages = m_engine.layout(listReport({table(u"Nalozi"_s, &data)}));
    QVERIFY(pages.size() >= 3);

    for (const LaidOutPage& page : pages) {
        const bool first = page.number == 1;
        // The title is found on page 1 and nowhere else.
        QCOMPARE(findText(page, u"Popis putnih naloga"_s) != nullptr, first);
        const LaidOutItem* header = findText(page, u"Zaglavlje stranice"_s);
        QVERIFY(header);
        // On page 1 the title pushes the header down. On later pages the header starts right at
        // the top margin.
        QCOMPARE(header->rect.top() > margin + tolerance, first); // below the title on page 1 only
        const QList<LaidOutItem> footer = itemsOf(page, ReportBandKind::PageFooter);
        QCOMPARE(footer.size(), 1);
        // An exact comparison: the footer is placed at 282 mm on every page, whatever the body
        // holds.
        QCOMPARE(footer.first().rect.top(), footerTop);

        // Nothing of the body reaches into the header or the footer.
        for (const LaidOutItem& item : page.items) {
            // Page bands and the title are excluded. Everything else counts as body and must lie
            // between the header rule and the footer.
            if (item.band == ReportBandKind::PageFooter || item.band == ReportBandKind::PageHeader ||
                item.band == ReportBandKind::Title)
                continue;
            // headerHeight - tolerance allows rounding, while the header top keeps the check right
            // on page 1, where the header is lower.
            QVERIFY2(item.rect.top() >= header->rect.top() + headerHeight - tolerance, qPrintable(item.text));
            QVERIFY2(item.rect.bottom() <= footerTop + tolerance, qPrintable(item.text));
        }
    }
    // Every row prints exactly once across all pages: no row is lost or repeated at a page break.
    QCOMPARE(column(pages, 0).size(), 120);
    QVERIFY(findText(pages.last(), u"Kraj izvještaja"_s));
}

void TestReports::pageNumbers_data()
{
    QTest::addColumn<QString>("footer");
    // %1 and %2 are replaced in the test itself, not with arg(), so literal text around them stays
    // as written.
    QTest::addColumn<QString>("expected"); // %1 page, %2 count

    QTest::newRow("n/m") << u"{page}/{pages}"_s << u"%1/%2"_s;
    // {PAGE} and {Pages} show that field names match regardless of case.
    QTest::newRow("words, any letter case") << u"Stranica {PAGE} od {Pages}"_s << u"Stranica %1 od %2"_s;
    // A footer without {pages} must still lay out on every page.
    QTest::newRow("page only") << u"- {page} -"_s << u"- %1 -"_s;
}

void TestReports::pageNumbers()
{
    QFETCH(QString, footer);
    QFETCH(QString, expected);
    const TableDataSource data = people(150);
    Report report = listReport({table(u"Nalozi"_s, &data)});
    // Replaces the text of the only footer item, the one listReport created.
    report.sections[0].pageFooter.items[0].text = footer;

    const QList<LaidOutPage> pages = m_engine.layout(report);
    QVERIFY(pages.size() >= 3);
    for (const LaidOutPage& page : pages) {
        const QList<LaidOutItem> footerItems = itemsOf(page, ReportBandKind::PageFooter);
        QCOMPARE(footerItems.size(), 1);
        // Each page shows its own number and the total page count from the same layout.
        QCOMPARE(footerItems.first().text, QString(expected)
                                               .replace(u"%1"_s, QString::number(page.number))
                                               .replace(u"%2"_s, QString::number(pages.size())));
    }
}

void TestReports::fieldTexts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // Rows cover plain text, field lookup, case-insensitive names, mixed text, unknown fields
    // (empty), {{…}} as an escaped brace pair, and an unmatched brace kept literally.
    QTest::newRow("literal") << u"Ukupno"_s << u"Ukupno"_s;
    QTest::newRow("field") << u"{ime}"_s << u"Ana Horvat"_s;
    QTest::newRow("name in another case") << u"{IME}"_s << u"Ana Horvat"_s;
    QTest::newRow("literal and fields")
        << u"Iznos: {iznos} kn ({Ime})"_s << u"Iznos: 1.500,00 kn (Ana Horvat)"_s;
    QTest::newRow("unknown field is empty") << u"[{nema}]"_s << u"[]"_s;
    QTest::newRow("doubled braces") << u"{{ime}}"_s << u"{ime}"_s;
    QTest::newRow("lone brace") << u"a { b"_s << u"a { b"_s;
}

// The same text in a detail row (from the data source) and in the title (report values).
void TestReports::fieldTexts()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    // Column names IME and Iznos differ in case from the report values Ime and IZNOS, and from the
    // fields in the data rows, so case-insensitive lookup is tested in both the data source and
    // the report values.
    const TableDataSource data({u"IME"_s, u"Iznos"_s}, {{u"Ana Horvat"_s, u"1.500,00"_s}});
    ReportGroup group;
    group.data = &data;
    group.detail.items = {ReportItem::textBox({0, 0, 150, 5}, source, font(8))};
    Report report;
    ReportSection section;
    // The title has no data source, so its fields can only come from report values.
    section.title.items = {ReportItem::textBox({0, 0, 150, 5}, source, font(8))};
    section.groups = {group};
    report.sections = {section};
    report.setValue(u"Ime"_s, u"Ana Horvat"_s);
    report.setValue(u"IZNOS"_s, u"1.500,00"_s);

    const QList<LaidOutPage> pages = m_engine.layout(report);
    // One short row and one title fit on a single page.
    QCOMPARE(pages.size(), 1);
    const QList<LaidOutItem> title = itemsOf(pages.first(), ReportBandKind::Title);
    const QList<LaidOutItem> detail = itemsOf(pages.first(), ReportBandKind::Detail);
    QCOMPARE(title.size(), 1);
    QCOMPARE(detail.size(), 1);
    QCOMPARE(title.first().text, expected);
    QCOMPARE(detail.first().text, expected);
}

void TestReports::wrappedRowGrows()
{
    const QString longName =
        u"Ivana Marija Kovačević-Horvat, dipl. ing. građevinarstva, voditeljica odjela"_s;
    TableDataSource data({u"broj"_s, u"ime"_s},
                         {{u"1."_s, u"Ana"_s}, {u"2."_s, longName}, {u"3."_s, u"Ivo"_s}});
    const QList<LaidOutPage> pages = m_engine.layout(listReport({table(u"Nalozi"_s, &data)}));
    QCOMPARE(pages.size(), 1);
    const LaidOutPage& page = pages.first();

    const LaidOutItem* number = findText(page, u"2."_s);
    const LaidOutItem* next = findText(page, u"3."_s);
    QVERIFY(number && next);
    // names holds every Detail item: number boxes, name boxes and column rules alike.
    const QList<LaidOutItem> names = itemsOf(page, ReportBandKind::Detail);
    const auto wrapped = std::find_if(
        names.begin(), names.end(), [](const LaidOutItem& item) { return item.text.startsWith(u"Ivana"_s); });
    QVERIFY(wrapped != names.end());
    const QStringList lines = wrapped->lines();
    QVERIFY(lines.size() >= 2);
    // Joining the lines with single spaces gives back the name, so here each break falls on one
    // space and no text is lost.
    QCOMPARE(lines.join(u' '), longName);
    for (const QString& line : lines)
        QVERIFY2(textWidthMm(font(8), line) <= nameWidth + tolerance, qPrintable(line));

    // The row grew to hold every line and the next row starts below them.
    QCOMPARE(wrapped->rect.top(), number->rect.top());
    // The row's box is at least as tall as the lines it holds.
    QVERIFY(wrapped->rect.height() >= lines.size() * wrapped->lineHeight - tolerance);
    QVERIFY(next->rect.top() >= wrapped->rect.bottom() - tolerance);
    // The column rule of the row grew with it.
    const auto rule = std::find_if(names.begin(), names.end(), [&](const LaidOutItem& item) {
        // The rule is the Line item of the same row, found by its top edge matching the row
        // number's top.
        return item.kind == ReportItemKind::Line && qAbs(item.rect.top() - number->rect.top()) < tolerance;
    });
    QVERIFY(rule != names.end());
    // The rule ends exactly where the next row starts, so it covers the whole grown row, not just
    // the nominal 5 mm.
    QCOMPARE(rule->rect.bottom(), next->rect.top());
}

void TestReports::grownTextPushesItemsBelow()
{
    // A letterhead: the name wraps, the lines under it move down, the caption beside it stays.
    ReportSection section;
    // The explicit 30 mm title height puts "Ispod" at y 26, inside the band, so it should move
    // with the growth.
    section.title.height = 30;
    section.title.items = {
        ReportItem::textBox({0, 0, 40, 6}, u"{naziv}"_s, font(16, true), Qt::AlignLeft | Qt::AlignTop, true),
        ReportItem::textBox({0, 6, 100, 5}, u"Adresa 1"_s, font(10)),
        ReportItem::textBox({0, 11, 100, 5}, u"OIB: 123"_s, font(10)),
        ReportItem::textBox({120, 0, 50, 4}, u"Broj naloga i godina"_s, font(8), Qt::AlignRight),
        ReportItem::textBox({0, 26, 170, 4}, u"Ispod"_s, font(10)),
    };
    Report report;
    report.margins = {margin, margin, margin, margin};
    report.sections = {section};
    report.setValue(u"naziv"_s, u"Poduzeće s vrlo dugim imenom d.o.o."_s);

    const LaidOutPage page = m_engine.layout(report).first();
    // The wrapping name is the first title item, and page.items keeps the declaration order here.
    const LaidOutItem& name = page.items.first();
    QVERIFY(name.text.startsWith(u"Poduzeće"_s));
    QVERIFY(name.lines().size() >= 2);
    // Growth is the height added to the 6 mm box by wrapping.
    const qreal growth = name.rect.height() - 6;
    QVERIFY(growth > 1);
    // "Adresa 1" started at y 6, the old bottom of the name box, so it now starts at the new
    // bottom.
    QCOMPARE(findText(page, u"Adresa 1"_s)->rect.top(), name.rect.bottom());
    // Items lower down shift by the same amount. For example, with 7 mm of growth, OIB goes from
    // 21 to 28 mm.
    QCOMPARE(findText(page, u"OIB: 123"_s)->rect.top(), margin + 11 + growth);
    // The caption at x 120 is beside the name, not below it, so it stays at the top margin.
    QCOMPARE(findText(page, u"Broj naloga i godina"_s)->rect.top(), margin);
    QCOMPARE(findText(page, u"Ispod"_s)->rect.top(), margin + 26 + growth);
}

void TestReports::textThatDoesNotFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("overflow");

    // A line break in the source is always kept. A wide text without wordWrap still takes two
    // lines but is flagged Overflow. An unbreakable number stays on one overflowing line.
    QTest::newRow("fits") << u"1.500,00"_s << false << 1 << false;
    QTest::newRow("line breaks kept") << u"prvi\ndrugi"_s << false << 2 << false;
    QTest::newRow("too wide, wrapped anyway") << u"Prijevozno sredstvo u odlasku"_s << false << 2 << true;
    QTest::newRow("too wide, word wrap") << u"Prijevozno sredstvo u odlasku"_s << true << 2 << false;
    QTest::newRow("one long word is broken") << u"Prijevoznosredstvouodlasku"_s << true << 2 << false;
    QTest::newRow("a number is never cut") << u"1.234.567.890.123,00"_s << false << 1 << true;
}

// Never clipped: a text wider than its box takes more lines and the box grows.
void TestReports::textThatDoesNotFit()
{
    QFETCH(QString, text);
    QFETCH(bool, wordWrap);
    QFETCH(int, lines);
    QFETCH(bool, overflow);
    ReportSection section;
    section.title.items = {
        ReportItem::textBox({0, 0, 30, 4}, text, font(10), Qt::AlignLeft | Qt::AlignTop, wordWrap),
        ReportItem::textBox({0, 4, 30, 4}, u"ispod"_s, font(10)),
    };
    Report report;
    report.sections = {section};

    const LaidOutPage page = m_engine.layout(report).first();
    const LaidOutItem& item = page.items.first();
    QCOMPARE(item.lines().size(), lines);
    QCOMPARE(bool(item.flags & LaidOutItem::Overflow), overflow);
    // Spaces and line breaks are ignored because wrapping may drop a space at a break or add a
    // newline. The characters themselves must all remain, in order.
    QCOMPARE(QString(item.text).remove(u'\n').remove(u' '), QString(text).remove(u'\n').remove(u' '));
    for (const QString& line : item.lines())
        QVERIFY2(textWidthMm(font(10), line) <= item.rect.width() + tolerance, qPrintable(line));
    // The next item is pushed below every line the text took.
    QVERIFY(findText(page, u"ispod"_s)->rect.top() >= item.rect.top() + lines * item.lineHeight - tolerance);
}

void TestReports::shrinkToFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("shrunk");
    QTest::addColumn<bool>("overflow");

    // Width is in millimetres. At 10 mm even the smallest size is too wide, so the amount is
    // shrunk and still flagged Overflow.
    QTest::newRow("fits at full size") << u"1.500,00"_s << 30.0 << false << false;
    QTest::newRow("printed smaller") << u"1.234.567,89"_s << 14.0 << true << false;
    QTest::newRow("too wide at the smallest size") << u"1.234.567.890.123,00"_s << 10.0 << true << true;
}

// A one-line amount in a narrow column: smaller rather than over its neighbours.
void TestReports::shrinkToFit()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(bool, shrunk);
    QFETCH(bool, overflow);
    // Right-aligned in a box from x 40, so shrinking keeps the right edge at margin + 40 + width.
    ReportItem amount = ReportItem::textBox({40, 0, width, 5}, text, font(10), Qt::AlignRight);
    amount.shrinkToFit = true;
    ReportSection section;
    section.title.items = {amount, ReportItem::textBox({0, 5, 30, 5}, u"ispod"_s, font(10))};
    Report report;
    report.margins = {margin, margin, margin, margin};
    report.sections = {section};

    const LaidOutPage page = m_engine.layout(report).first();
    const LaidOutItem& item = page.items.first();
    QCOMPARE(item.text, text);
    // "Shrunk" means laid out below the 10 pt it was given.
    QCOMPARE(item.font.pointSize < 10, shrunk);
    QCOMPARE(bool(item.flags & LaidOutItem::Overflow), overflow);
    // Width only fits when there is no overflow. At the smallest size, an overflowing amount may
    // still be wider than its box.
    if (!overflow) {
        QVERIFY(textWidthMm(item.font, text) <= width + tolerance);
        QVERIFY(item.rect.right() <= margin + 40 + width + tolerance);
    }
    // Shrinking never makes the box taller, so the item below stays exactly at margin + 5 = 15 mm.
    QVERIFY(item.rect.bottom() <= margin + 5 + tolerance);
    QCOMPARE(findText(page, u"ispod"_s)->rect.top(), margin + 5);
}

void TestReports::breaksOnlyBetweenWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    // Widths are in millimetres at 8 pt. "12-15" and "-5,00" keep their hyphen because a digit
    // follows it or no word character comes before it.
    QTest::addColumn<QStringList>("expected"); // empty: only that no word is broken inside

    QTest::newRow("after the hyphen")
        << u"Rijeka-Ljubljana"_s << 20.0 << QStringList{u"Rijeka-"_s, u"Ljubljana"_s};
    QTest::newRow("fits whole") << u"Zagreb-Split"_s << 20.0 << QStringList{u"Zagreb-Split"_s};
    QTest::newRow("spaces first") << u"Ruta Rijeka-Ljubljana"_s << 25.0
                                  << QStringList{u"Ruta Rijeka-"_s, u"Ljubljana"_s};
    QTest::newRow("a range of numbers stays")
        << u"od 12-15 sati"_s << 8.0 << QStringList{u"od"_s, u"12-15"_s, u"sati"_s};
    QTest::newRow("a sign stays") << u"razlika -5,00 kn"_s << 12.0
                                  << QStringList{u"razlika"_s, u"-5,00 kn"_s};
    QTest::newRow("a spaced dash") << u"Zagreb - Split - Zadar"_s << 15.0 << QStringList();
    QTest::newRow("a word wider than the column") << u"Prijevoznosredstvouodlasku"_s << 20.0 << QStringList();
    QTest::newRow("a name") << u"Ivana Marija Kovačević-Horvat, dipl. ing. građevinarstva"_s << 25.0
                            << QStringList();
    QTest::newRow("a route") << u"Zagreb-Karlovac-Rijeka-Ljubljana-Trst-Venecija i natrag"_s << 20.9
                             << QStringList();
    QTest::newRow("lines of their own")
        << u"Sastanak s dobavljačem\nObilazak gradilišta u Splitu"_s << 40.0 << QStringList();
}

// Lines break at spaces and after a hyphen joining two words; inside a word only when
// the part of it between such breaks is wider than the column.
void TestReports::breaksOnlyBetweenWords()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(QStringList, expected);
    // Turns a written backslash-n into a real line break, so data rows may spell breaks either
    // way.
    text.replace(u"\\n"_s, u"\n"_s);
    TextMeasurer measurer;
    const ReportFont eight = font(8);
    // The last argument asks for word wrapping. starts gives each line's offset in the original
    // text.
    const TextMeasurer::Lines broken = measurer.breakLines(eight, text, width, true);
    if (!expected.isEmpty())
        QCOMPARE(broken.lines, expected);

    // Allowed break points: a space, a newline, or the spot between "word-" and a following
    // letter. So "Rijeka-Ljubljana" may break, but "12-15" may not.
    static const QRegularExpression breaks(u"[ \\n]|(?<=\\w-)(?=\\p{L})"_s);
    qsizetype at = 0;
    for (qsizetype i = 0; i < broken.lines.size(); ++i) {
        const QString& line = broken.lines.at(i);
        // Each line is an exact substring of the text at its start offset: nothing rewritten,
        // nothing reordered.
        QCOMPARE(text.mid(broken.starts.at(i), line.size()), line);
        // Only a line without spaces may be wider than the column. That is a single piece too wide
        // to share a line.
        QVERIFY2(measurer.width(eight, line) <= width + tolerance || !line.contains(u' '), qPrintable(line));
        // Start offsets never go backwards, so no text appears twice.
        QVERIFY(broken.starts.at(i) >= at);
        // Only spaces lie between two lines, or nothing where a hyphen or a too wide word ends.
        const QString gap = text.mid(at, broken.starts.at(i) - at);
        QVERIFY2(QString(gap).remove(u' ').remove(u'\n').isEmpty(), qPrintable(gap));
        // An empty gap after a line that does not end in a hyphen means the break fell inside a
        // word.
        if (i > 0 && gap.isEmpty() && !broken.lines.at(i - 1).endsWith(u'-')) {
            const QString& previous = broken.lines.at(i - 1);
            // Rebuilds the whole unbreakable piece around that break. For example, for
            // "Prijevoznosredstvouodlasku" at 20 mm, the piece is the entire word.
            const qsizetype pieceStart = previous.lastIndexOf(breaks) + 1;
            const QRegularExpressionMatch next = breaks.match(text, broken.starts.at(i));
            const qsizetype pieceEnd = next.hasMatch() ? next.capturedStart() : text.size();
            const QString piece =
                previous.mid(pieceStart) + text.mid(broken.starts.at(i), pieceEnd - broken.starts.at(i));
            // A break inside a word is allowed only if that piece is wider than the column.
            QVERIFY2(measurer.width(eight, piece) > width, qPrintable(previous + u" / "_s + line));
        }
        // The next line must start at or after the end of this one.
        at = broken.starts.at(i) + line.size();
    }
    // After the last line only spaces may remain, so no text is dropped at the end.
    QVERIFY(QString(text.mid(at)).remove(u' ').isEmpty());
}

void TestReports::limitedTextKeepsItsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shrunk");
    QTest::addColumn<bool>("carried");

    QTest::newRow("fits") << u"Sastanak s dobavljačem"_s << false << false;
    // 20 words do not fit in 12 mm at 10 pt but do fit at a smaller size. 200 words, or 40
    // one-word lines, do not fit even at 7 pt.
    QTest::newRow("printed smaller") << longText(20) << true << false;
    QTest::newRow("carried on") << longText(200) << true << true;
    QTest::newRow("lines carried on") << QString(longText(40)).replace(u' ', u'\n') << true << true;
}

// A text with a limit never grows its box past the limit, so what lies below stays put:
// it is printed smaller, and what does not fit even at the smallest size ends with a note
// and goes on in a section that is printed only then.
void TestReports::limitedTextKeepsItsBox()
{
    QFETCH(QString, text);
    QFETCH(bool, shrunk);
    QFETCH(bool, carried);
    // The box is 12 mm tall and the item below starts at 14 mm, so any growth beyond the limit
    // would move it.
    constexpr qreal maxHeight = 12;
    ReportItem block =
        ReportItem::textBox({0, 0, 60, maxHeight}, u"{tekst}"_s, font(10), Qt::AlignLeft, true);
    // Limit settings as the checks below use them: 12 mm maximum height, 7 pt smallest size, the
    // overflow goes into the ostatak value, and a "(nastavak)" note ends the cut text.
    block.limit = {maxHeight, 7, u"ostatak"_s, u"(nastavak)"_s};
    ReportGroup first;
    first.detail.items = {block, ReportItem::textBox({0, 14, 60, 4}, u"ispod"_s, font(10))};
    ReportSection order;
    order.groups = {first};
    ReportGroup rest;
    // The rest group prints only when the engine has put a value into ostatak, which happens only
    // when text was carried over.
    rest.onlyWithValue = u"ostatak"_s;
    rest.detail.items = {ReportItem::textBox({0, 0, 170, 4}, u"{ostatak}"_s, font(10), Qt::AlignLeft, true)};
    ReportSection attachment;
    // The attachment section, with its own PRILOG header, prints only if one of its groups does,
    // adding a second page only when text was carried over.
    attachment.onlyWithGroups = true;
    attachment.pageHeader.items = {ReportItem::textBox({0, 0, 170, 5}, u"PRILOG"_s, font(10))};
    attachment.groups = {rest};
    Report report;
    report.margins = {margin, margin, margin, margin};
    report.sections = {order, attachment};
    report.setValue(u"tekst"_s, text);

    const QList<LaidOutPage> pages = m_engine.layout(report);
    // Carried text adds exactly one page, the attachment.
    QCOMPARE(pages.size(), carried ? 2 : 1);
    const LaidOutItem& item = pages.first().items.first();
    // The item below keeps its place at margin + 14 = 24 mm, whatever the text length.
    QCOMPARE(findText(pages.first(), u"ispod"_s)->rect.top(), margin + 14);
    QVERIFY(item.rect.bottom() <= margin + maxHeight + tolerance);
    // The lines that were kept fit the 12 mm limit at their line height.
    QVERIFY(item.lines().size() * item.lineHeight <= maxHeight + tolerance);
    QCOMPARE(item.font.pointSize < 10, shrunk);
    QVERIFY(item.font.pointSize >= 7);
    QStringList lines = item.lines();
    for (const QString& line : lines)
        QVERIFY2(textWidthMm(item.font, line) <= 60 + tolerance, qPrintable(line));
    if (!carried) {
        // Without carry-over, all the text is on page 1. Newlines become spaces because the lines
        // are joined with spaces.
        QCOMPARE(lines.join(u' '), QString(text).replace(u'\n', u' '));
        return;
    }
    // Text is carried over only when even the smallest allowed size, 7 pt, is not enough.
    QCOMPARE(item.font.pointSize, 7.0);
    // The note takes the last line and is not part of the text. It is removed before rebuilding
    // the text.
    QCOMPARE(lines.takeLast(), u"(nastavak)"_s);
    QVERIFY(findText(pages.last(), u"PRILOG"_s));
    const QList<LaidOutItem> continued = itemsOf(pages.last(), ReportBandKind::Detail);
    QCOMPARE(continued.size(), 1);
    // The lines on page 1 plus the attachment's text give back the whole text.
    QCOMPARE(QString(lines.join(u' ') + u' ' + continued.first().text).replace(u'\n', u' '),
             QString(text).replace(u'\n', u' '));
}

// A block in a column of its own grows down that column: the lines beside it stay.
void TestReports::ownColumnMovesOnlyItsColumn()
{
    ReportSection section;
    section.title.height = 12;
    // The box at x 130-160 is in its own column. Its growth moves only items that overlap that
    // column horizontally.
    ReportItem place = ReportItem::textBox({130, 0, 30, 4.5}, u"{mjesto}"_s, font(10), Qt::AlignLeft, true);
    place.ownColumn = true;
    section.title.items = {
        ReportItem::textBox({0, 0, 100, 4.5}, u"Datum polaska"_s, font(10)),
        place,
        ReportItem::textBox({0, 5, 100, 4.5}, u"Datum povratka"_s, font(10)),
        ReportItem::textBox({140, 5, 30, 4.5}, u"ispod mjesta"_s, font(10)),
    };
    // A group with no data source still prints its detail once, as the last check relies on.
    section.groups = {ReportGroup()};
    section.groups.first().detail.items = {ReportItem::textBox({0, 0, 100, 4}, u"tijelo"_s, font(10))};
    Report report;
    report.margins = {margin, margin, margin, margin};
    report.sections = {section};
    report.setValue(u"mjesto"_s, u"Rijeka-Ljubljana-Trst-Venecija, Italija"_s);

    const LaidOutPage page = m_engine.layout(report).first();
    const auto grown = std::find_if(page.items.begin(), page.items.end(), [](const LaidOutItem& item) {
        return item.text.startsWith(u"Rijeka-"_s);
    });
    QVERIFY(grown != page.items.end());
    QVERIFY2(grown->lines().size() >= 3, qPrintable(grown->text));
    // "Datum povratka" at x 0 is outside the column, so it stays at margin + 5 = 15 mm.
    QCOMPARE(findText(page, u"Datum povratka"_s)->rect.top(), margin + 5);
    const qreal growth = grown->rect.height() - 4.5;
    // "ispod mjesta" starts at x 140, inside the column, so it moves down by the full growth.
    QCOMPARE(findText(page, u"ispod mjesta"_s)->rect.top(), margin + 5 + growth);
    // What moved down the column takes the band's foot with it.
    QCOMPARE(findText(page, u"tijelo"_s)->rect.top(), margin + 12 + growth);
}

void TestReports::leftOutGroupLetsNextMoveUp_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("hideWhenEmpty");
    QTest::addColumn<bool>("printed");

    // Each row gives whether the group is visible, how many records it has, whether it hides when
    // empty, and whether its caption is expected on the page.
    QTest::newRow("hidden") << false << 3 << true << false;
    QTest::newRow("no records") << true << 0 << true << false;
    QTest::newRow("no records, kept") << true << 0 << false << true;
    QTest::newRow("with records") << true << 3 << true << true;
}

void TestReports::leftOutGroupLetsNextMoveUp()
{
    QFETCH(bool, visible);
    QFETCH(int, rows);
    QFETCH(bool, hideWhenEmpty);
    QFETCH(bool, printed);
    const TableDataSource first = people(rows);
    const TableDataSource second = people(2);
    ReportGroup advances = table(u"Obračun akontacije"_s, &first);
    advances.visible = visible;
    advances.hideWhenEmpty = hideWhenEmpty;

    // Baseline: where the second table starts when it is the only group.
    const LaidOutPage alone = m_engine.layout(listReport({table(u"Ostali troškovi"_s, &second)})).first();
    const LaidOutPage page =
        m_engine.layout(listReport({advances, table(u"Ostali troškovi"_s, &second)})).first();

    // Unprinted groups include their caption: a hidden or empty group leaves no trace on the page.
    QCOMPARE(findText(page, u"Obračun akontacije"_s) != nullptr, printed);
    const qreal top = findText(page, u"Ostali troškovi"_s)->rect.top();
    const qreal topAlone = findText(alone, u"Ostali troškovi"_s)->rect.top();
    // A printed group pushes the next one down. An unprinted one leaves exactly the baseline
    // position.
    if (printed)
        QVERIFY(top > topAlone);
    else
        QCOMPARE(top, topAlone);
}

void TestReports::longTableRepeatsColumnHeads()
{
    const TableDataSource data = people(150);
    const QList<LaidOutPage> pages = m_engine.layout(listReport({table(u"Nalozi"_s, &data)}));
    QVERIFY(pages.size() >= 2);

    QStringList expected;
    for (int i = 1; i <= 150; ++i)
        expected.append(QString::number(i) + u'.');
    // All 150 row numbers appear once and in order across the pages.
    QCOMPARE(column(pages, 0), expected);

    for (const LaidOutPage& page : pages) {
        // The caption prints only where the table starts. Later pages repeat only the column
        // heads.
        QCOMPARE(findText(page, u"Nalozi"_s) != nullptr, page.number == 1);
        const LaidOutItem* heads = findText(page, u"Broj"_s);
        QVERIFY(heads);
        QCOMPARE(heads->band, ReportBandKind::ColumnHeads);
        if (page.number > 1)
            QCOMPARE(heads->rect.top(), margin + headerHeight);
        // Rows follow each other below the heads without overlapping.
        qreal bottom = heads->rect.top() + 5;
        for (const LaidOutItem& item : itemsOf(page, ReportBandKind::Detail)) {
            // Only the number column (left edge at the margin) is checked. Name boxes and rules
            // share the row tops and would add nothing.
            if (item.kind != ReportItemKind::Text || item.rect.left() > margin + 1)
                continue;
            QVERIFY2(item.rect.top() >= bottom - tolerance, qPrintable(item.text));
            bottom = item.rect.bottom();
        }
    }
}

void TestReports::captionStaysWithFirstRow()
{
    const TableDataSource data = people(3);
    // Body space on page 1: 282 - 10 - 12 - 6 = 254 mm.
    const qreal room = footerTop - margin - 12 - headerHeight; // under title and header on page 1
    ReportGroup block;
    // The block is 246 mm, leaving 8 mm. The 6 mm caption fits, but caption + heads + first row
    // (16 mm) do not, so all three must move to page 2 together.
    block.detail.height = room - 8; // leaves room for the caption, not for the heads and a row
    block.detail.items = {ReportItem::textBox({0, 0, 100, 5}, u"Blok"_s, font(10))};

    const QList<LaidOutPage> pages = m_engine.layout(listReport({block, table(u"Nalozi"_s, &data)}));
    QCOMPARE(pages.size(), 2);
    QVERIFY(findText(pages.at(0), u"Blok"_s));
    QVERIFY(!findText(pages.at(0), u"Nalozi"_s));
    // On page 2 the caption sits under the header rule at 16 mm and the heads follow at 22 mm.
    QCOMPARE(findText(pages.at(1), u"Nalozi"_s)->rect.top(), margin + headerHeight);
    QCOMPARE(findText(pages.at(1), u"Broj"_s)->rect.top(), margin + headerHeight + 6);
}

void TestReports::tallRowSplitsAcrossPages()
{
    // 1500 words in the 60 mm column at 8 pt make one row taller than a page.
    const QString text = longText(1500);
    TableDataSource data({u"broj"_s, u"ime"_s},
                         {{u"1."_s, u"Prvi"_s}, {u"2."_s, text}, {u"3."_s, u"Zadnji"_s}});
    const QList<LaidOutPage> pages = m_engine.layout(listReport({table(u"Nalozi"_s, &data)}));
    QVERIFY(pages.size() >= 3);

    QStringList pieces;
    for (const LaidOutPage& page : pages) {
        for (const LaidOutItem& item : itemsOf(page, ReportBandKind::Detail)) {
            if (item.kind != ReportItemKind::Text || !item.text.startsWith(u"riječ"_s))
                continue;
            pieces.append(item.text);
            // Only pieces after the first page carry the Continued flag.
            QCOMPARE(bool(item.flags & LaidOutItem::Continued), page.number > 1);
            QVERIFY(item.rect.bottom() <= footerTop + tolerance);
            if (page.number > 1) {
                // 10 + 6 + 5 = 21 mm: the piece starts right under the repeated heads on every
                // later page.
                QCOMPARE(item.rect.top(), margin + headerHeight + 5); // under the repeated heads
                QVERIFY(findText(page, u"Broj"_s));
            }
        }
    }
    // The row yields exactly one piece per page.
    QCOMPARE(pieces.size(), pages.size());
    // Pieces joined by newlines, with line breaks then turned back into spaces, give exactly the
    // original text.
    QCOMPARE(pieces.join(u'\n').replace(u'\n', u' '), text);

    const LaidOutPage& last = pages.last();
    const LaidOutItem* next = findText(last, u"3."_s);
    QVERIFY(next);
    const auto lastPiece = std::find_if(last.items.begin(), last.items.end(), [](const LaidOutItem& item) {
        return item.text.startsWith(u"riječ"_s);
    });
    // The row after the split one starts below the row's last piece.
    QVERIFY(next->rect.top() >= lastPiece->rect.bottom() - tolerance);
}

// Rows carried over to the next page leave their last row on the page closed by a rule.
void TestReports::tableEndsWithRuleOnPageItLeaves()
{
    const TableDataSource data = people(150);
    ReportGroup group = table(u"Nalozi"_s, &data);
    // A full-width rule at the top of the pageEnd band closes the rows left on a page the table
    // continues from.
    group.pageEnd.items = {ReportItem::line({0, 0}, {190, 0})};
    const QList<LaidOutPage> pages = m_engine.layout(listReport({group}));
    QVERIFY(pages.size() >= 3);
    for (const LaidOutPage& page : pages) {
        qreal rowsEnd = 0;
        for (const LaidOutItem& item : itemsOf(page, ReportBandKind::Detail))
            rowsEnd = std::max(rowsEnd, item.rect.bottom());
        const auto closing = std::find_if(page.items.begin(), page.items.end(), [&](const LaidOutItem& item) {
            // The closing rule shows up as a zero-height, full-width GroupSummary line exactly at
            // the end of the rows.
            return item.kind == ReportItemKind::Line && item.band == ReportBandKind::GroupSummary &&
                   qAbs(item.rect.top() - rowsEnd) < tolerance &&
                   qAbs(item.rect.bottom() - rowsEnd) < tolerance && item.rect.width() >= 190 - tolerance;
        });
        // Every page but the last has one. The last page ends with the table's own summary
        // instead.
        QCOMPARE(closing != page.items.end(), page.number < pages.size());
    }
}

void TestReports::longTextTakesLinearTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<qreal>("pointSize");

    // Each text is 250,000 characters. Trailing spaces from truncation are removed so the text
    // ends with a word.
    constexpr qsizetype length = 250'000;
    QString words = longText(30'000);
    words.truncate(length);
    while (words.endsWith(u' '))
        words.chop(1);
    QString paragraphs = words;
    // A newline every 97 characters overwrites whatever was there, making short paragraphs that
    // may split words.
    for (qsizetype i = 97; i < paragraphs.size(); i += 97)
        paragraphs[i] = u'\n';
    QString word;
    // Numbered town names with no spaces, forming one word that can only be broken inside itself.
    for (int i = 0; word.size() < length; ++i)
        word += u"Čakovec%1"_s.arg(i);
    word.truncate(length);

    QTest::newRow("words") << words << true << 8.0;
    QTest::newRow("words, not wrapped") << words << false << 8.0;
    QTest::newRow("short paragraphs") << paragraphs << true << 8.0;
    QTest::newRow("one word") << word << true << 8.0;
    // Wider than the 2^25 pixels Qt can add up in one go.
    QTest::newRow("words, very wide") << words << true << 20.0;
    // 250,000 capital W's at 16 pt form one very wide word.
    QTest::newRow("one word, very wide") << QString(length, u'W') << true << 16.0;
}

// Laying out a text took time growing with the square of its length: a quarter of a megabyte
// took minutes. Now it is proportional, and all of the text reaches the pages, line by line.
void TestReports::longTextTakesLinearTime()
{
    QFETCH(QString, text);
    QFETCH(bool, wordWrap);
    QFETCH(qreal, pointSize);
    // The group is built without data, then the name box is changed and the data attached. The
    // source must exist before layout.
    ReportGroup group = table(u"Nalozi"_s, nullptr);
    // Index 1 is the wrapping name box created by table().
    ReportItem& name = group.detail.items[1];
    name.wordWrap = wordWrap;
    name.font = font(pointSize);
    TableDataSource data({u"broj"_s, u"ime"_s}, {{u"1."_s, text}, {u"2."_s, u"Zadnji"_s}});
    group.data = &data;
    ReportEngine engine; // nothing measured before

    QElapsedTimer timer;
    timer.start();
    const QList<LaidOutPage> pages = engine.layout(listReport({group}));
    const qint64 elapsed = timer.elapsed();
    // The 5000 ms budget is passed through test::timeLimitMs before comparing.
    QVERIFY2(elapsed < test::timeLimitMs(5000), qPrintable(u"%1 ms"_s.arg(elapsed)));

    // Name pieces are at left 20. The last entry is the second row's "Zadnji", not part of the
    // long text.
    QStringList pieces = column(pages, 20);
    QCOMPARE(pieces.takeLast(), u"Zadnji"_s);
    QCOMPARE(pieces.size(), pages.size()); // a piece on every page
    const QString joined = pieces.join(u'\n');
    QCOMPARE(QString(joined).remove(u'\n').remove(u' '), QString(text).remove(u'\n').remove(u' '));
    // Exact rebuilding is required only when breaks can only replace single spaces, i.e. the text
    // has spaces but no newlines.
    if (text.contains(u' ') && !text.contains(u'\n'))
        QCOMPARE(QString(joined).replace(u'\n', u' '), text);

    // As many lines as the text's width takes; each fits unless it is one word kept whole.
    const PrintMetrics metrics(name.font);
    const QStringList lines = joined.split(u'\n');
    const QString sample = text.left(1000);
    // Lower bound on line count: the first 1000 characters stand for the whole text. If they
    // measure 1,600 mm, the text counts as 400,000 mm and needs at least 6,667 lines of 60 mm.
    QVERIFY(lines.size() >= metrics.width(sample) * (text.size() / sample.size()) / nameWidth);
    for (const QString& line : lines) {
        // Without wrapping, a spaceless line may be wider than the column. With wrapping, every
        // line must fit, even pieces of one long word.
        QVERIFY2(metrics.width(line) <= nameWidth + tolerance || (!wordWrap && !line.contains(u' ')),
                 qPrintable(line));
    }
    // Every page but the last is full.
    for (qsizetype i = 0; i + 1 < pages.size(); ++i) {
        const LaidOutItem* piece = findText(pages.at(i), pieces.at(i));
        // Each page but the last is filled to within one line of the footer, so pages are not cut
        // short.
        QVERIFY(piece->rect.bottom() > footerTop - piece->lineHeight);
    }
}

void TestReports::writesPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    const TableDataSource data = people(150);
    Report report = listReport({table(u"Nalozi"_s, &data)});
    // A title with letters beyond ASCII checks that the PDF's text comes back as the same Unicode.
    report.setValue(u"naslov"_s, u"Čakovec, Šibenik, Đakovo, Žminj, Ćićarija"_s);
    const QList<LaidOutPage> pages = m_engine.layout(report);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"izvjestaj.pdf"_s);

    ReportPainter::writePdf(path, pages, u"Popis"_s);

    // Hidden files are listed too, so a leftover temporary file beside the PDF would fail this.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"izvjestaj.pdf"_s});
    QProcess process;
    process.start(pdftotext, {u"-layout"_s, path, u"-"_s});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so their count is the page count.
    QCOMPARE(text.count(u'\f'), pages.size());
    QVERIFY(text.contains(u"Čakovec, Šibenik, Đakovo, Žminj, Ćićarija"_s));
    QVERIFY(text.contains(u"Djelatnik 150"_s));
    QVERIFY(text.contains(u"Kraj izvještaja"_s));
    // The footers of the first and last pages, "1/n" and "n/n".
    QVERIFY(text.contains(u"1/%1"_s.arg(pages.size())));
    QVERIFY(text.contains(u"%1/%1"_s.arg(pages.size())));
}

// A printer has margins of its own; items must still land where the report put them.
void TestReports::printerPlacesLikePdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    const TableDataSource data = people(3);
    const QList<LaidOutPage> pages = m_engine.layout(listReport({table(u"Nalozi"_s, &data)}));
    QTemporaryDir dir;
    const QString written = dir.filePath(u"pisac.pdf"_s);
    const QString printed = dir.filePath(u"pisac-pisaca.pdf"_s);
    ReportPainter::writePdf(written, pages);
    // The printer writes to a PDF too, so both outputs can be measured with the same tool.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    // Margins the report does not use. Printing must offset them, not add them to the report's own
    // margins.
    printer.setPageMargins(QMarginsF(15, 25, 15, 25), QPageLayout::Millimeter);

    // print reports success as a bool, unlike writePdf, which throws on failure.
    QVERIFY(ReportPainter::print(printer, pages));

    for (const QString& word : {u"Zaglavlje"_s, u"Djelatnik"_s, u"1/1"_s}) {
        // The directly written PDF is the reference position.
        const QPointF expected = wordPosition(pdftotext, written, word);
        const QPointF actual = wordPosition(pdftotext, printed, word);
        QVERIFY2(!expected.isNull(), qPrintable(word));
        // Half a point is about 0.18 mm, allowing only rounding differences between the two paths.
        QVERIFY2(qAbs(actual.x() - expected.x()) < 0.5 && qAbs(actual.y() - expected.y()) < 0.5,
                 qPrintable(u"%1: %2,%3 instead of %4,%5"_s.arg(word)
                                .arg(actual.x())
                                .arg(actual.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
}

void TestReports::unwritablePathThrows_data()
{
    QTest::addColumn<QString>("relativePath");

    QTest::newRow("missing folder") << u"nema/izvjestaj.pdf"_s;
    QTest::newRow("below a file") << u"datoteka.txt/izvjestaj.pdf"_s;
    // An existing folder as the target path must fail just like a missing or impossible parent.
    QTest::newRow("a folder") << u"mapa"_s;
}

void TestReports::unwritablePathThrows()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    QFile file(dir.filePath(u"datoteka.txt"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(u"mapa"_s));
    // Snapshot of the folder, to prove a failed write leaves nothing behind, not even a temporary
    // file.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const TableDataSource data = people(5);
    const QList<LaidOutPage> pages = m_engine.layout(listReport({table(u"Nalozi"_s, &data)}));
    const QString path = dir.filePath(relativePath);

    try {
        ReportPainter::writePdf(path, pages);
        QFAIL("no error");
    } catch (const AppError& error) {
        // The message names the path in native separators, exactly as given.
        QCOMPARE(error.text(), u"Ne mogu spremiti PDF datoteku "_s + QDir::toNativeSeparators(path));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // Writing to the folder's own path must not put anything inside it either.
    QVERIFY(QDir(dir.filePath(u"mapa"_s)).isEmpty());
}

void TestReports::failedWriteKeepsOldPdf_data()
{
    QTest::addColumn<WriteFailure>("failure");
    QTest::addColumn<bool>("oldFile");

    // Each failure is tried with and without an existing file. The one-byte-short limit only makes
    // sense with an old file to keep.
    QTest::newRow("read-only folder") << WriteFailure::ReadOnlyFolder << false;
    QTest::newRow("read-only folder, old file") << WriteFailure::ReadOnlyFolder << true;
    QTest::newRow("disk full while painting") << WriteFailure::WhilePainting << false;
    QTest::newRow("disk full while painting, old file") << WriteFailure::WhilePainting << true;
    // Only the last flush fails: QSaveFile in Qt 6.4 reported that as saved.
    QTest::newRow("disk full at the end, old file") << WriteFailure::AtTheEnd << true;
}

// A PDF that could not be written whole is an error, and whatever was there before stays.
void TestReports::failedWriteKeepsOldPdf()
{
    QFETCH(WriteFailure, failure);
    QFETCH(bool, oldFile);
    // Permission bits do not stop root, so a read-only folder would not fail there.
    if (failure == WriteFailure::ReadOnlyFolder && geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"izvjestaji"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/popis.pdf"_s;
    const TableDataSource few = people(3);
    if (oldFile)
        ReportPainter::writePdf(path, m_engine.layout(listReport({table(u"Stari"_s, &few)})));
    // Empty when there is no old file. A failed write must leave it empty, i.e. still missing.
    const QByteArray before = fileBytes(path);
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const TableDataSource many = people(300);
    const QList<LaidOutPage> pages = m_engine.layout(listReport({table(u"Nalozi"_s, &many)}));
    const QString whole = dir.filePath(u"cijeli.pdf"_s);
    // Writing the same pages elsewhere first gives the full file size, which the size limits are
    // derived from.
    ReportPainter::writePdf(whole, pages);
    const qint64 size = QFileInfo(whole).size();
    // Being well above 4096 bytes guarantees that the early limit is hit while painting, not at
    // the end.
    QVERIFY(size > 20000);

    const auto writable = QFile::permissions(folder);
    if (failure == WriteFailure::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    {
        // The limit is applied only in disk-full cases, and the block ends before permissions are
        // restored and files are read back, so the limit never affects the checks.
        std::optional<FileSizeLimit> full;
        if (failure != WriteFailure::ReadOnlyFolder)
            full.emplace(failure == WriteFailure::AtTheEnd ? size - 1 : 4096);
        try {
            ReportPainter::writePdf(path, pages);
        } catch (const AppError& e) {
            error = e.text();
        }
    }
    // Restores write permission so QTemporaryDir can delete the folder and the checks can read it.
    QFile::setPermissions(folder, writable);

    QCOMPARE(error, u"Ne mogu spremiti PDF datoteku "_s + QDir::toNativeSeparators(path));
    // The folder holds the same files as before: no temporary or partial file is left.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), entries);
    // The old file is unchanged byte for byte, or still absent.
    QCOMPARE(fileBytes(path), before);
}

// Creates the application object and runs each private slot in declaration order, each _data slot
// supplying rows to the test of the same name.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
