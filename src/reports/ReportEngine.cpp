/*
 * Lays out a Report as pages of placed items. LayoutRun walks the sections in order. Each section
 * opens a page with its title (on the first page only), header and footer; its groups then flow
 * caption, column heads, detail rows and summary into the body, and the section summary follows.
 * layoutBand resolves text against a data row or the report values, breaks it into lines, shrinks
 * or limits it, and moves lower items down by as much as the items above them grew. flow places a
 * band if it fits, or starts a new page if it would fit on an empty one, or else splits it at a
 * line boundary and carries the rest over. Page-number texts are completed after the last page,
 * once the count is known.
 */
#include "reports/ReportEngine.h"

#include "reports/ReportDataSource.h"
#include "reports/TextMeasurer.h"
#include "reports/TextTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace selvana {

namespace {

// Stand-ins for {page} and {pages} until the page count is known.
constexpr QChar pageMarker(0xE000);
// layoutBand writes these markers into page-number texts, place records where those items land,
// and resolvePageNumbers replaces them.
constexpr QChar pagesMarker(0xE001);
// Tolerance in millimetres, so rounding does not turn a band that exactly fits into a page break.
constexpr qreal epsilon = 0.001;
// Text shrunk to fit its box goes no smaller than this; beyond it, it overflows.
constexpr qreal kSmallestShrunkSize = 5.5;
// The part of Arial's line height above the baseline.
constexpr qreal kAscentShare = 0.79;

// An item of a laid-out band. The pieces page breaks cut a text into share its whole string,
// each showing a range of its lines, and get a string of their own only when placed: copying
// what was left of a long text at every break took time growing with the square of its length.
struct BandItem {
    // The item as placed. Its text is the whole string until place copies out the range of lines
    // this piece shows.
    LaidOutItem item;
    qsizetype lineCount = 0;                            // of the text shown
    qsizetype firstLine = 0;                            // of item.text
    std::shared_ptr<const QList<qsizetype>> lineStarts; // in item.text, once it is cut

    // The same item with lines [from, from + count) of what it shows.
    BandItem lines(qsizetype from, qsizetype count) const;
    QString text() const { return lineStarts ? item.text.mid(textStart(), textLength()) : item.text; }
    qsizetype textStart() const { return lineStarts && lineCount > 0 ? lineStarts->at(firstLine) : 0; }
    qsizetype textLength() const;
};

// Line starts are found only on the first cut, and the copies share them. For "ab\ncd\nef" they
// are {0, 3, 6}. from counts from this piece's own first line, so a piece of a piece still indexes
// the full string.
BandItem BandItem::lines(qsizetype from, qsizetype count) const
{
    BandItem result = *this;
    if (!result.lineStarts) {
        auto starts = std::make_shared<QList<qsizetype>>(QList<qsizetype>{0});
        for (qsizetype i = item.text.indexOf(QLatin1Char('\n')); i >= 0;
             i = item.text.indexOf(QLatin1Char('\n'), i + 1))
            starts->append(i + 1);
        result.lineStarts = std::move(starts);
    }
    result.firstLine = firstLine + from;
    result.lineCount = count;
    return result;
}

// Continuing the example, firstLine 1 and count 1 end one character before start 6, at 5. The
// length is 5 - 3 = 2, "cd", without the newline.
qsizetype BandItem::textLength() const
{
    if (!lineStarts)
        return item.text.size();
    if (lineCount <= 0)
        return 0;
    const qsizetype next = firstLine + lineCount;
    const qsizetype end = next < lineStarts->size() ? lineStarts->at(next) - 1 : item.text.size();
    return end - textStart();
}

// A band laid out from y = 0 with x relative to the left margin.
struct BandLayout {
    qreal height = 0;
    QList<BandItem> items;
};

// A band with its texts parsed once for all the rows it prints.
struct CompiledBand {
    // The band's height grows to reach its lowest item, so a band declared with height 0 still
    // gets room for its items.
    const ReportBand* band = nullptr;
    ReportBandKind kind = ReportBandKind::Detail;
    int group = -1;
    qreal height = 0;
    QList<TextTemplate> templates; // one per item
    // Sorted by top, so when an item is reached, every item that could move it has already been
    // laid out.
    QList<qsizetype> order;        // items from the top down

    bool isEmpty() const { return !band || band->isEmpty(); }
};

// A line drawn upward has a negative height; top and bottom are taken from the smaller and larger
// y.
qreal itemTop(const QRectF& rect)
{
    return std::min(rect.top(), rect.bottom());
}

qreal itemBottom(const QRectF& rect)
{
    return std::max(rect.top(), rect.bottom());
}

// A 10 mm box holding two 3.25 mm lines leaves 3.5 mm free. Bottom-aligned text starts 3.5 mm
// down, and centred text 1.75 mm down.
qreal textBlockTop(const LaidOutItem& item, qsizetype lineCount)
{
    const qreal free = item.rect.height() - lineCount * item.lineHeight;
    if (item.alignment & Qt::AlignBottom)
        return item.rect.top() + free;
    if (item.alignment & Qt::AlignVCenter)
        return item.rect.top() + free / 2;
    return item.rect.top();
}

// Split pieces are sized exactly to their lines, so only top alignment keeps their text in place.
Qt::Alignment topAligned(Qt::Alignment alignment)
{
    return (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
}

// Holds the state of one layout call: the pages so far, the y position in the current page, and
// the bands of the current section and group.
class LayoutRun {
public:
    LayoutRun(const Report& report, TextMeasurer& measurer) : m_report(report), m_measurer(measurer) {}

    QList<LaidOutPage> run()
    {
        for (qsizetype i = 0; i < m_report.sections.size(); ++i)
            layoutSection(int(i));
        resolvePageNumbers();
        return std::move(m_pages);
    }

private:
    CompiledBand compile(const ReportBand& band, ReportBandKind kind, int group) const;
    BandLayout layoutBand(const CompiledBand& compiled, const ReportDataSource* data = nullptr, int row = -1);
    void layoutSection(int index);
    void layoutGroup(const ReportGroup& group, int index);
    void openPage();
    void closePage();
    void newPage();
    void place(const BandLayout& band);
    void flow(BandLayout band);
    // Body room left on this page, keeping space for the group's page-end band under the last row.
    qreal remaining() const { return m_bottom - m_y - pageEndHeight(); }
    qreal pageEndHeight() const { return m_pageEnd ? m_pageEnd->height : 0; }
    qreal emptyPageRoom() const;
    static std::pair<BandLayout, BandLayout> split(const BandLayout& band, qreal at);
    void resolvePageNumbers();
    void widenToFit(LaidOutItem& item, const QStringList& lines, const ReportFont& font);
    ReportFont fittingFont(const ReportFont& font, const QString& text, qreal width);
    struct LimitedText {
        ReportFont font;
        QStringList lines;
        QString carried;
    };
    LimitedText fitToLimit(const ReportItem& item, const QString& text);
    QString value(const QString& name) const;
    bool isLeftOut(const ReportGroup& group) const;

    const Report& m_report;
    TextMeasurer& m_measurer;
    QList<LaidOutPage> m_pages;
    QList<std::pair<qsizetype, qsizetype>> m_pageNumberItems;

    int m_section = 0;
    CompiledBand m_title;
    CompiledBand m_header;
    CompiledBand m_footer;
    BandLayout m_pageFooter;
    const BandLayout* m_columnHeads = nullptr;
    const BandLayout* m_pageEnd = nullptr; // of the group being laid out
    QHash<QString, QString> m_carried;     // texts cut off their boxes, by value name
    bool m_firstPageOfSection = true;
    bool m_bodyUsed = false;
    qreal m_headerHeight = 0;
    qreal m_y = 0;
    qreal m_bottom = 0;
};

// Each item gets one template, parsed once for all rows. Non-text items get an empty one, so the
// index of a template matches its item.
CompiledBand LayoutRun::compile(const ReportBand& band, ReportBandKind kind, int group) const
{
    CompiledBand compiled;
    compiled.band = &band;
    compiled.kind = kind;
    compiled.group = group;
    compiled.height = band.height;
    compiled.templates.reserve(band.items.size());
    for (qsizetype i = 0; i < band.items.size(); ++i) {
        const ReportItem& item = band.items.at(i);
        compiled.templates.append(TextTemplate(item.kind == ReportItemKind::Text ? item.text : QString()));
        compiled.order.append(i);
        compiled.height = std::max(compiled.height, itemBottom(item.rect));
    }
    // stable_sort keeps items with the same top in their declared order.
    std::stable_sort(compiled.order.begin(), compiled.order.end(), [&](qsizetype a, qsizetype b) {
        return itemTop(band.items.at(a).rect) < itemTop(band.items.at(b).rect);
    });
    return compiled;
}

BandLayout LayoutRun::layoutBand(const CompiledBand& compiled, const ReportDataSource* data, int row)
{
    BandLayout result;
    if (compiled.isEmpty())
        return result;
    // Detail rows read fields from the data source; every other band reads report values or texts
    // carried over from an earlier box.
    const TextTemplate::FieldLookup lookup = [&](const QString& name) {
        return data ? data->value(row, name) : value(name);
    };

    // Items that grew or moved push down whatever starts below their bottom.
    struct Mover {
        qreal bottom;
        qreal delta;
        // When right is at or below left, the mover moves items across the whole width.
        qreal left = 0; // of the column an own-column item moves; right <= left: every item
        qreal right = 0;
    };
    QList<Mover> movers;
    qreal bandDelta = 0;
    qreal ownColumnBottom = 0;
    struct Stretched {
        qsizetype index;
        qreal bottomGap;
    };
    QList<Stretched> stretched;

    for (const qsizetype index : compiled.order) {
        const ReportItem& item = compiled.band->items.at(index);
        const qreal top = itemTop(item.rect);
        const qreal bottom = itemBottom(item.rect);
        qreal shift = 0;
        const qreal left = std::min(item.rect.left(), item.rect.right());
        const qreal right = std::max(item.rect.left(), item.rect.right());
        // The shift is the largest delta among movers whose original bottom is at or above this
        // item's top and that cover its columns. A mover with bottom 4 and delta 2 moves an item
        // at top 5 down by 2.
        for (const Mover& mover : movers) {
            const bool below = mover.bottom <= top + epsilon;
            const bool sharesColumn = mover.right <= mover.left || (left < mover.right && right > mover.left);
            if (below && sharesColumn)
                shift = std::max(shift, mover.delta);
        }

        LaidOutItem placed;
        placed.kind = item.kind;
        placed.rect = item.rect.translated(0, shift);
        placed.alignment = item.alignment;
        placed.penWidth = item.penWidth;
        placed.band = compiled.kind;
        placed.group = compiled.group;
        qreal growth = 0;
        qsizetype lineCount = 0;
        if (item.kind == ReportItemKind::Text) {
            const TextTemplate& text = compiled.templates.at(index);
            ReportFont font = item.font;
            QStringList lines;
            // Page-number texts are neither shrunk nor limited; their lines come straight from the
            // text with the markers in it.
            if (text.hasPageNumbers()) {
                placed.text = text.resolve(lookup, QString(pageMarker), QString(pagesMarker));
                lines = placed.lines();
                placed.flags |= LaidOutItem::PageNumber;
            } else if (item.limit.isSet()) {
                LimitedText limited = fitToLimit(item, text.resolve(lookup));
                font = limited.font;
                lines = std::move(limited.lines);
                placed.text = lines.join(QLatin1Char('\n'));
                // Stored case-folded, to match value(), which folds the name it is asked for.
                if (!item.limit.carryTo.isEmpty())
                    m_carried.insert(item.limit.carryTo.toCaseFolded(), limited.carried);
            } else {
                const QString resolved = text.resolve(lookup);
                // Only single-line boxes shrink; wrapping ones grow instead.
                if (item.shrinkToFit && !item.wordWrap)
                    font = fittingFont(item.font, resolved, item.rect.width());
                TextMeasurer::Lines broken =
                    m_measurer.breakLines(font, resolved, item.rect.width(), item.wordWrap);
                lines = std::move(broken.lines);
                placed.text = lines.size() == 1 ? lines.constFirst() : lines.join(QLatin1Char('\n'));
                // A word wider than the box cannot be broken, so the box is widened around it.
                if (broken.overflow) {
                    placed.flags |= LaidOutItem::Overflow;
                    widenToFit(placed, lines, font);
                }
            }
            lineCount = lines.size();
            if (!lines.isEmpty()) {
                placed.font = font;
                placed.lineHeight = m_measurer.lineHeight(font);
                if (item.wordWrap)
                    placed.flags |= LaidOutItem::WordWrap;
                const qreal textHeight = lines.size() * placed.lineHeight;
                // Shrunk text keeps its baseline near that of the full size, inside its box.
                qreal drop = 0;
                // If line heights are 3.25 at full size and 2.44 when shrunk, the text drops (3.25
                // - 2.44) × 0.79 ≈ 0.64 mm.
                if (!(font == item.font) && (item.alignment & Qt::AlignTop))
                    drop = (m_measurer.lineHeight(item.font) - placed.lineHeight) * kAscentShare;
                if (item.limit.isSet()) {
                    // For a limited box the drop is kept small enough that the text still ends
                    // within maxHeight.
                    drop = std::clamp(item.limit.maxHeight - textHeight, 0.0, drop);
                    growth = std::max<qreal>(0, drop + textHeight - item.rect.height());
                    placed.rect.setTop(placed.rect.top() + drop);
                    placed.rect.setHeight(item.rect.height() + growth - drop);
                } else {
                    // The box grows by as much text height as exceeds it; a box that is tall
                    // enough keeps its height.
                    growth = std::max<qreal>(0, textHeight - item.rect.height());
                    placed.rect.setHeight(item.rect.height() + growth);
                    placed.rect.setTop(placed.rect.top() + drop);
                }
            }
        }
        // Movers record the item's original bottom, so items below it are matched against the
        // unshifted layout.
        if (shift + growth > epsilon) {
            if (item.ownColumn) {
                movers.append({bottom, shift + growth, left, right});
                ownColumnBottom = std::max(ownColumnBottom, itemBottom(placed.rect));
            } else {
                movers.append({bottom, shift + growth});
                bandDelta = std::max(bandDelta, shift + growth);
            }
        }
        // An empty text places nothing. It cannot have grown, but a shift it received was still
        // passed on above.
        if (item.kind == ReportItemKind::Text && placed.text.isEmpty())
            continue;
        if (item.stretch)
            stretched.append({result.items.size(), compiled.height - bottom});
        result.items.append({std::move(placed), lineCount, 0, nullptr});
    }

    // A column of its own lengthens the band only where it reaches past the band's foot.
    result.height = std::max(compiled.height + bandDelta, ownColumnBottom);
    for (const Stretched& s : stretched) {
        QRectF& rect = result.items[s.index].item.rect;
        // A rect with a negative height moves its top instead, which is its lower end.
        if (rect.height() >= 0)
            rect.setBottom(result.height - s.bottomGap);
        else
            rect.setTop(result.height - s.bottomGap);
    }
    return result;
}

// A word wider than its box sticks out on the side its alignment leaves open.
void LayoutRun::widenToFit(LaidOutItem& item, const QStringList& lines, const ReportFont& font)
{
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, m_measurer.width(font, line));
    // A right-aligned 10 mm box with a 12 mm word grows 2 mm to the left; a centred one grows 1 mm
    // on each side.
    const qreal extra = widest - item.rect.width();
    if (extra <= 0)
        return;
    if (item.alignment & Qt::AlignRight)
        item.rect.setLeft(item.rect.left() - extra);
    else if (item.alignment & Qt::AlignHCenter)
        item.rect.adjust(-extra / 2, 0, extra / 2, 0);
    else
        item.rect.setRight(item.rect.right() + extra);
}

ReportFont LayoutRun::fittingFont(const ReportFont& font, const QString& text, qreal width)
{
    const qreal full = m_measurer.width(font, text);
    // Text with line breaks is never shrunk.
    if (full <= width + epsilon || text.contains(QLatin1Char('\n')))
        return font;
    ReportFont smaller = font;
    // Widths grow nearly in proportion to the size; the loop takes care of the rest.
    smaller.pointSize = std::max(kSmallestShrunkSize, std::floor(font.pointSize * width / full * 10) / 10);
    while (smaller.pointSize - 0.1 >= kSmallestShrunkSize &&
           m_measurer.width(smaller, text) > width + epsilon)
        smaller.pointSize = std::round((smaller.pointSize - 0.1) * 10) / 10;
    return smaller;
}

LayoutRun::LimitedText LayoutRun::fitToLimit(const ReportItem& item, const QString& text)
{
    const TextLimit& limit = item.limit;
    const qreal width = item.rect.width();
    // With maxHeight 9.7 and lines of 3.25, 2.98 + 0.05 rounds down to 3 lines.
    const auto linesIn = [&](const ReportFont& font) {
        // Heights given as so many lines of a size are rounded: a line short by a hair still counts.
        return qsizetype(std::floor(limit.maxHeight / m_measurer.lineHeight(font) + 0.05));
    };
    // The text fits when it breaks into no more than the room in lines and none is left over.
    const auto fits = [&](const ReportFont& font, TextMeasurer::Lines& lines) {
        const qsizetype room = linesIn(font);
        if (room < 1)
            return false;
        lines = m_measurer.breakLines(font, text, width, item.wordWrap, room);
        return !lines.more;
    };
    TextMeasurer::Lines lines;
    if (fits(item.font, lines))
        return {item.font, lines.lines, {}};
    // minPointSize 0 leaves the smallest size at the item's own size, so only the cut-and-carry
    // path remains.
    ReportFont smallest = item.font;
    if (limit.minPointSize > 0)
        smallest.pointSize = std::min(limit.minPointSize, item.font.pointSize);
    if (smallest.pointSize < item.font.pointSize && fits(smallest, lines)) {
        // The largest size in half points that takes it; the smallest one does.
        ReportFont font = item.font;
        // The search starts at the largest half point below the size: 10 gives 9.5, and 9.3 gives
        // 9.0. If no tried size fits, the smallest size, already known to fit, is used.
        for (font.pointSize = std::ceil(item.font.pointSize * 2 - 1) / 2; font.pointSize > smallest.pointSize;
             font.pointSize -= 0.5) {
            TextMeasurer::Lines tried;
            if (fits(font, tried))
                return {font, tried.lines, {}};
        }
        return {smallest, lines.lines, {}};
    }
    // Too long even at the smallest size: what fits stays, the rest is carried on.
    const qsizetype room = std::max<qsizetype>(linesIn(smallest), 1);
    const qsizetype kept = limit.carryNote.isEmpty() ? room : room - 1;
    // One line more than is kept is broken, so starts holds the position where the carried text
    // begins.
    lines = m_measurer.breakLines(smallest, text, width, item.wordWrap, kept + 1);
    LimitedText result{smallest, lines.lines.mid(0, kept), {}};
    if (kept < lines.starts.size())
        result.carried = TextMeasurer::withNewlines(text).mid(lines.starts.at(kept));
    if (!limit.carryNote.isEmpty())
        result.lines.append(limit.carryNote);
    return result;
}

QString LayoutRun::value(const QString& name) const
{
    const auto carried = m_carried.constFind(name.toCaseFolded());
    // A text carried from a cut box takes the place of the report value with the same name.
    return carried != m_carried.constEnd() ? *carried : m_report.value(name);
}

bool LayoutRun::isLeftOut(const ReportGroup& group) const
{
    // onlyWithValue may depend on a text carried by a box laid out earlier, so the order of layout
    // decides whether a group prints.
    return group.isLeftOut() || (!group.onlyWithValue.isEmpty() && value(group.onlyWithValue).isEmpty());
}

void LayoutRun::layoutSection(int index)
{
    const ReportSection& section = m_report.sections.at(index);
    // If all groups are left out, such a section adds no pages.
    if (section.onlyWithGroups && std::all_of(section.groups.cbegin(), section.groups.cend(),
                                              [this](const ReportGroup& group) { return isLeftOut(group); }))
        return;
    m_section = index;
    m_title = compile(section.title, ReportBandKind::Title, -1);
    m_header = compile(section.pageHeader, ReportBandKind::PageHeader, -1);
    m_footer = compile(section.pageFooter, ReportBandKind::PageFooter, -1);
    m_firstPageOfSection = true;
    // Cleared before the first page, so heads from a previous section are not repeated.
    m_columnHeads = nullptr;
    openPage();
    for (qsizetype i = 0; i < section.groups.size(); ++i)
        layoutGroup(section.groups.at(i), int(i));
    flow(layoutBand(compile(section.summary, ReportBandKind::Summary, -1)));
    closePage();
}

void LayoutRun::layoutGroup(const ReportGroup& group, int index)
{
    if (isLeftOut(group))
        return;
    // The caption, heads, summary and page-end bands are laid out once per group, with the values
    // as they stand now.
    const BandLayout caption = layoutBand(compile(group.caption, ReportBandKind::Caption, index));
    const BandLayout heads = layoutBand(compile(group.columnHeads, ReportBandKind::ColumnHeads, index));
    const CompiledBand detail = compile(group.detail, ReportBandKind::Detail, index);
    const BandLayout summary = layoutBand(compile(group.summary, ReportBandKind::GroupSummary, index));
    const BandLayout pageEnd = layoutBand(compile(group.pageEnd, ReportBandKind::GroupSummary, index));
    // A group without a detail band has no rows; one without a data source prints its detail once.
    const int rows = detail.isEmpty() ? 0 : group.data ? group.data->rowCount() : 1;

    // The first row is laid out ahead to measure the lead, and then reused for r = 0.
    BandLayout row = rows > 0 ? layoutBand(detail, group.data, 0) : BandLayout();
    // The caption and column heads stay with the first row (or the summary).
    const qreal lead = caption.height + heads.height + (rows > 0 ? row.height : summary.height);
    // Caption, heads and first row move together to a new page only when they would fit on an
    // empty one.
    if (m_bodyUsed && lead > remaining() + epsilon && lead <= emptyPageRoom() + epsilon)
        newPage();
    flow(caption);
    flow(heads);
    // Set after the heads have flowed, so they repeat only on pages opened later. Both pointers
    // refer to local bands and are cleared before this function returns.
    m_columnHeads = heads.items.isEmpty() && heads.height <= 0 ? nullptr : &heads;
    m_pageEnd = pageEnd.items.isEmpty() && pageEnd.height <= 0 ? nullptr : &pageEnd;
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            row = layoutBand(detail, group.data, r);
        flow(std::move(row));
    }
    flow(summary);
    m_columnHeads = nullptr;
    m_pageEnd = nullptr;
}

void LayoutRun::openPage()
{
    LaidOutPage page;
    // Page numbers run on across sections.
    page.number = int(m_pages.size()) + 1;
    page.section = m_section;
    page.layout = m_report.pageLayout();
    m_pages.append(std::move(page));

    m_y = m_report.margins.top();
    if (m_firstPageOfSection)
        place(layoutBand(m_title));
    m_firstPageOfSection = false;
    const qreal headerTop = m_y;
    place(layoutBand(m_header));
    // The header height is measured from where it was placed, so emptyPageRoom leaves out the
    // title, which only the first page has.
    m_headerHeight = m_y - headerTop;
    m_pageFooter = layoutBand(m_footer);
    // The footer is laid out for each page, and the body ends right above it.
    m_bottom = m_report.paperSize().height() - m_report.margins.bottom() - m_pageFooter.height;
    if (m_columnHeads)
        place(*m_columnHeads);
    m_bodyUsed = false;
}

void LayoutRun::closePage()
{
    // A page-end band is added only under body content on this page.
    if (m_pageEnd && m_bodyUsed)
        place(*m_pageEnd);
    // The footer goes to the foot of the page, however much of the body was filled.
    m_y = m_bottom;
    place(m_pageFooter);
}

void LayoutRun::newPage()
{
    closePage();
    openPage();
}

qreal LayoutRun::emptyPageRoom() const
{
    // Body room on a fresh page after the header, footer, repeated column heads and page-end band.
    return m_report.paperSize().height() - m_report.margins.top() - m_report.margins.bottom() -
           m_headerHeight - m_pageFooter.height - (m_columnHeads ? m_columnHeads->height : 0) -
           pageEndHeight();
}

void LayoutRun::place(const BandLayout& band)
{
    const qsizetype pageIndex = m_pages.size() - 1;
    QList<LaidOutItem>& items = m_pages.last().items;
    const qreal left = m_report.margins.left();
    for (const BandItem& part : band.items) {
        if (part.item.flags & LaidOutItem::PageNumber)
            m_pageNumberItems.append({pageIndex, items.size()});
        items.append(part.item);
        // Band coordinates start at the margin's left and at the current y.
        items.last().rect.translate(left, m_y);
        if (part.lineStarts)
            items.last().text = part.text();
    }
    m_y += band.height;
}

void LayoutRun::flow(BandLayout band)
{
    if (band.height <= 0 && band.items.isEmpty())
        return;
    for (;;) {
        // A band that fits is placed at once.
        if (band.height <= remaining() + epsilon)
            break;
        // A band that would fit on an empty page moves to one instead of being split.
        if (m_bodyUsed && band.height <= emptyPageRoom() + epsilon) {
            newPage();
            continue;
        }
        // Taller than a page: fill this one and carry the rest over.
        auto [first, rest] = split(band, remaining());
        // Even the first line does not fit above the cut: on a used page, move on to a fresh one.
        if (first.height <= epsilon) {
            if (m_bodyUsed) {
                newPage();
                continue;
            }
            // The whole band is then placed and runs past the body's end.
            break; // not even one line fits an empty page
        }
        place(first);
        m_bodyUsed = true;
        newPage();
        band = std::move(rest);
    }
    // The band, or what is left of it, is placed, and the page now holds body content.
    place(band);
    m_bodyUsed = true;
}

std::pair<BandLayout, BandLayout> LayoutRun::split(const BandLayout& band, qreal at)
{
    // Move the cut up until no line of text straddles it.
    auto linesAbove = [](const LaidOutItem& item, qsizetype count, qreal cut) {
        const qreal top = textBlockTop(item, count);
        // Lines entirely above the cut, clamped to 0 to count.
        return std::clamp<qsizetype>(qsizetype(std::floor((cut - top) / item.lineHeight + epsilon)), 0,
                                     count);
    };
    qreal cut = std::max<qreal>(at, 0);
    // Moving the cut up can make it cross a line of another item, so the pass repeats until the
    // cut stays put.
    for (bool moved = true; moved;) {
        moved = false;
        for (const BandItem& part : band.items) {
            const LaidOutItem& item = part.item;
            if (item.kind != ReportItemKind::Text || item.rect.top() >= cut - epsilon ||
                item.rect.bottom() <= cut + epsilon)
                continue;
            const qsizetype count = part.lineCount;
            const qsizetype above = linesAbove(item, count, cut);
            if (above >= count)
                continue;
            const qreal boundary =
                above > 0 ? textBlockTop(item, count) + above * item.lineHeight : item.rect.top();
            if (boundary < cut - epsilon) {
                cut = boundary;
                moved = true;
            }
        }
    }

    BandLayout first;
    BandLayout rest;
    first.height = cut;
    rest.height = band.height - cut;
    // With nothing above the cut only the heights are set. flow keeps the whole band in that case
    // and never uses this rest.
    if (cut <= epsilon)
        return {first, rest};
    for (const BandItem& part : band.items) {
        const LaidOutItem& item = part.item;
        const qreal top = itemTop(item.rect);
        const qreal bottom = itemBottom(item.rect);
        if (bottom <= cut + epsilon) {
            first.items.append(part);
            continue;
        }
        if (top >= cut - epsilon) {
            rest.items.append(part);
            // Items below the cut are moved up so that the rest starts at y = 0.
            rest.items.last().item.rect.translate(0, -cut);
            continue;
        }
        BandItem upper = part;
        BandItem lower = part;
        switch (item.kind) {
        case ReportItemKind::Text: {
            const qsizetype count = part.lineCount;
            const qsizetype above = linesAbove(item, count, cut);
            const qreal blockTop = textBlockTop(item, count);
            // All of its lines are above the cut, so only the empty foot of the box is dropped.
            if (above >= count) {
                upper.item.rect.setBottom(cut);
                first.items.append(upper);
                continue;
            }
            const BandItem whole = part.lines(0, count); // finds the line starts once for both
            upper = whole.lines(0, above);
            lower = whole.lines(above, count - above);
            upper.item.alignment = topAligned(item.alignment);
            upper.item.rect = QRectF(item.rect.left(), blockTop, item.rect.width(), above * item.lineHeight);
            lower.item.alignment = upper.item.alignment;
            lower.item.rect = QRectF(item.rect.left(), blockTop + above * item.lineHeight - cut,
                                     item.rect.width(), (count - above) * item.lineHeight);
            break;
        }
        case ReportItemKind::Line: {
            const QLineF line(item.rect.topLeft(), item.rect.bottomRight());
            // A line from y 2 to y 12 cut at 7 gives t = 0.5. The lower part runs from 0 to 5 in
            // the rest. A horizontal line never gets here, since it lies wholly on one side of the
            // cut.
            const qreal t = (cut - line.p1().y()) / (line.p2().y() - line.p1().y());
            const QPointF middle = line.pointAt(t);
            const bool down = line.p1().y() < line.p2().y();
            const QPointF upperEnd = down ? line.p1() : line.p2();
            const QPointF lowerEnd = down ? line.p2() : line.p1();
            upper.item.rect = QRectF(upperEnd, middle);
            lower.item.rect = QRectF(middle, lowerEnd).translated(0, -cut);
            break;
        }
        case ReportItemKind::Rect:
            upper.item.rect.setBottom(cut);
            lower.item.rect = QRectF(item.rect.left(), 0, item.rect.width(), item.rect.bottom() - cut);
            break;
        }
        // The piece on the next page is marked as continued.
        lower.item.flags |= LaidOutItem::Continued;
        // A text piece with no lines above the cut is left out of the first part.
        if (item.kind != ReportItemKind::Text || upper.textLength() > 0)
            first.items.append(upper);
        rest.items.append(lower);
    }
    return {first, rest};
}

void LayoutRun::resolvePageNumbers()
{
    // The total covers all pages of all sections.
    const QString count = QString::number(m_pages.size());
    for (const auto& [pageIndex, itemIndex] : std::as_const(m_pageNumberItems)) {
        LaidOutPage& page = m_pages[pageIndex];
        QString& text = page.items[itemIndex].text;
        text.replace(pageMarker, QString::number(page.number));
        text.replace(pagesMarker, count);
    }
}

} // namespace

ReportEngine::ReportEngine() : m_measurer(std::make_unique<TextMeasurer>()) {}

ReportEngine::~ReportEngine() = default;

QList<LaidOutPage> ReportEngine::layout(const Report& report)
{
    // Each call lays out with a fresh run, sharing only the measurer.
    return LayoutRun(report, *m_measurer).run();
}

} // namespace selvana
