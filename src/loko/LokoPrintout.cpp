/*
 * Describes the two landscape layouts of the drive-settlement printout as report bands built from
 * column tables, and fills a copy of one of them on each call. The constructor lays out both
 * reports once, each with a single group whose records come from m_records. produce copies the
 * chosen layout with currency captions into m_shown and sets the letterhead, title, date and total
 * placeholders. Only then does it attach the grid table, so the report reads its rows while the
 * engine lays it out. The returned reference is to m_shown, so the next produce replaces what it
 * shows.
 */
#include "loko/LokoPrintout.h"

#include "storage/GridTable.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

using printout::Column;
using printout::font;
using printout::lineHeight;

constexpr Qt::Alignment R = Qt::AlignRight;
constexpr Qt::Alignment L = Qt::AlignLeft;

// Layout A, sr_loko_bez_marke.
constexpr Column kWithoutMakes[] = {
    {u"Rbr.", 1.3, 6.4, R, false, u"loko_0"},
    {u"Datum", 9.5, 15.1, L, false, u"loko_1"},
    {u"Vrijeme", 27.3, 18.0, L, true, u"loko_2"},
    {u"Relacija", 48.2, 43.1, L, true, u"loko_3"},
    {u"Djelatnik", 94.2, 30.7, L, true, u"loko_4"},
    {u"Brojač-od", 126.2, 14.3, R, false, u"loko_5"},
    {u"Brojač - do", 142.6, 14.3, R, false, u"loko_6"},
    {u"Brojač-km", 159.3, 14.3, R, false, u"loko_7"},
    {u"[kn]/km", 174.6, 9.5, R, false, u"loko_8"},
    {u"[kn]", 185.7, 14.3, R, false, u"loko_9"},
    {u"Ost. trošk.", 201.6, 14.3, R, false, u"loko_10"},
    {u"Ukupno", 217.5, 14.3, R, false, u"loko_11"},
    {u"Opis posla", 233.6, 41.5, L, true, u"loko_12"},
};
// Layout B, sr_loko_s_markama.
constexpr Column kWithMakes[] = {
    {u"Rbr.", 0.8, 6.4, R, false, u"loko_0"},
    {u"Datum", 8.2, 15.1, L, false, u"loko_1"},
    {u"Marka", 24.6, 18.0, L, true, u"loko_2"},
    {u"Reg. oznaka", 43.7, 19.3, L, true, u"loko_3"},
    {u"Vrijeme", 64.3, 18.0, L, true, u"loko_4"},
    {u"Relacija", 83.1, 28.0, L, true, u"loko_5"},
    {u"Djelatnik", 111.9, 25.4, L, true, u"loko_6"},
    {u"Brojač-od", 138.4, 14.3, R, false, u"loko_7"},
    {u"Brojač - do", 154.8, 14.3, R, false, u"loko_8"},
    {u"Brojač-km", 171.5, 14.3, R, false, u"loko_9"},
    {u"[kn]/km", 186.8, 9.5, R, false, u"loko_10"},
    {u"[kn]", 197.9, 14.3, R, false, u"loko_11"},
    {u"Ost. trošk.", 213.8, 14.3, R, false, u"loko_12"},
    {u"Ukupno", 229.7, 14.3, R, false, u"loko_13"},
    {u"Opis posla", 245.0, 30.4, L, true, u"loko_14"},
};

// The columns the four totals sit under: km, amount, other cost, total.
constexpr int kTotalColumnsA[] = {7, 9, 10, 11};
// Indices into kWithoutMakes and kWithMakes: the km column is 7 in A and 9 in B, because B puts
// make and plate after the date.
constexpr int kTotalColumnsB[] = {9, 11, 12, 13};

constexpr qreal kPadding = 0.3;

// The end of the last column is 233.6 + 41.5 = 275.1 in layout A and 245.0 + 30.4 = 275.4 in B,
// and the rules across the page stop there.
qreal rightEdge(std::span<const Column> columns)
{
    return columns.back().left + columns.back().width;
}

ReportBand titleBand(qreal titleTop, qreal width)
{
    ReportBand band;
    printout::addLetterhead(band, 0, 109.8, Qt::AlignLeft);
    band.items.append(ReportItem::textBox({0, titleTop, width, lineHeight(10)}, u"{pp_naslov}"_s,
                                          font(10, true), Qt::AlignLeft, true));
    // The band ends 3 below the title line, so with titleTop 32 in layout A the title band is 32 +
    // lineHeight(10) + 3 high.
    band.height = titleTop + lineHeight(10) + 3;
    return band;
}

ReportBand headerBand(std::span<const Column> columns)
{
    ReportBand band;
    // Room for two lines of 8-point text, so heads with a space such as "Ost. trošk." can wrap
    // onto a second line.
    band.height = 2 * lineHeight(8) + 1.2;
    printout::addLine(band, 0, rightEdge(columns), 0);
    // Items before this index are the top rule, so the loop below changes only the column heads.
    const qsizetype first = band.items.size();
    printout::addColumnHeads(band, columns, font(8), 0.6, kPadding, false);
    // A one-word head prints smaller rather than broken inside the word: "EUR/km" in the
    // narrow rate column.
    for (qsizetype i = first; i < band.items.size(); ++i) {
        ReportItem& head = band.items[i];
        if (!head.text.contains(u' ')) {
            head.wordWrap = false;
            head.shrinkToFit = true;
        }
    }
    printout::addLine(band, 0, rightEdge(columns), band.height);
    return band;
}

ReportBand detailBand(std::span<const Column> columns)
{
    ReportBand band;
    band.height = lineHeight(8) + 0.8;
    printout::addColumnFields(band, columns, font(8), 0.4, kPadding);
    return band;
}

ReportBand summaryBand(std::span<const Column> columns, std::span<const int> totalColumns)
{
    ReportBand band;
    printout::addLine(band, 0, rightEdge(columns), 0);
    const qreal top = 1;
    const Column& km = columns[totalColumns.front()];
    // The label box is 30 wide and ends kPadding before the km column: in layout A it starts at
    // 159.3 - 30 = 129.3.
    band.items.append(ReportItem::textBox({km.left - 30, top, 30 - kPadding, lineHeight(8)}, u"UKUPNO:"_s,
                                          font(8, true), Qt::AlignRight));
    for (int i = 0; i < int(totalColumns.size()); ++i) {
        const Column& column = columns[totalColumns[i]];
        ReportItem total =
            ReportItem::textBox({column.left + kPadding, top, column.width - 2 * kPadding, lineHeight(8)},
                                u"{pp_total_"_s + QString::number(i) + u'}', font(8, true), Qt::AlignRight);
        total.shrinkToFit = true;
        band.items.append(total);
    }
    band.height = top + lineHeight(8) + 1;
    return band;
}

ReportBand footerBand(qreal width)
{
    ReportBand band;
    const qreal top = 4;
    const qreal h = lineHeight(8);
    // Each label right-aligned before its value or the room left for a signature.
    band.items = {
        ReportItem::textBox({0, top, 30, h}, u"Datum obračuna:"_s, font(8, true), Qt::AlignRight),
        ReportItem::textBox({31, top, 25, h}, u"{pp_datum}"_s, font(8)),
        ReportItem::textBox({75, top, 35, h}, u"Kontrolirao:"_s, font(8, true), Qt::AlignRight),
        ReportItem::line({111, top + h}, {165, top + h}),
        ReportItem::textBox({170, top, 45, h}, u"Potpis odgovorne osobe:"_s, font(8, true), Qt::AlignRight),
        ReportItem::line({216, top + h}, {width, top + h}),
    };
    band.height = top + h + 1;
    return band;
}

void describe(Report& report, std::span<const Column> columns, std::span<const int> totalColumns,
              qreal titleTop, const ReportDataSource* records)
{
    // Orientation and margins are set before contentWidth is read, so the title and footer widths
    // follow them.
    report.orientation = QPageLayout::Landscape;
    report.margins = {10, 10, 10, 10};
    const qreal width = report.contentWidth();
    ReportSection section;
    section.title = titleBand(titleTop, width);
    section.pageHeader = headerBand(columns);
    section.pageFooter = footerBand(width);
    ReportGroup group;
    group.data = records;
    group.hideWhenEmpty = false;
    group.detail = detailBand(columns);
    section.groups = {group};
    section.summary = summaryBand(columns, totalColumns);
    report.sections = {section};
}

} // namespace

LokoPrintout::Pipeline::Pipeline() : GridPipeline(u"loko_"_s, 15, true) {}

QString LokoPrintout::Pipeline::value(int row, const QString& fieldName) const
{
    const QString text = GridPipeline::value(row, fieldName);
    // Only loko_1, the date column in both layouts, gets the full stop, and only when it has text,
    // so an empty date stays empty: "05.03.2013" prints as "05.03.2013.".
    if (!text.isEmpty() && fieldName.compare(u"loko_1"_s, Qt::CaseInsensitive) == 0)
        return text + u'.';
    return text;
}

LokoPrintout::LokoPrintout()
{
    // Both layouts are described once and share m_records as their data; layout B's title sits 2
    // lower, at 34.
    describe(m_withoutMakes, kWithoutMakes, kTotalColumnsA, 32, &m_records);
    describe(m_withMakes, kWithMakes, kTotalColumnsB, 34, &m_records);
}

const Report& LokoPrintout::produce(bool withMakes, const GridTable& table, const Values& values,
                                    const HomeCurrency& currency)
{
    // A fresh copy on each call, so the currency captions and values of an earlier printout never
    // remain in the stored layouts.
    m_shown = printout::withHomeCurrency(withMakes ? m_withMakes : m_withoutMakes, currency);
    Report& report = m_shown;
    report.clearValues();
    printout::setLetterhead(report, values.subjectField);
    report.documentTitle = values.title;
    report.setValue(u"pp_naslov"_s, values.title);
    report.setValue(u"pp_datum"_s, values.settlementDate);
    // Only as many totals as Values::totals holds are set; after clearValues the rest stay unset.
    for (int i = 0; i < values.totals.size(); ++i)
        report.setValue(u"pp_total_"_s + QString::number(i), values.totals.at(i));
    // Attached by pointer: the table must outlive the layout of the returned report.
    m_records.attach(&table);
    return report;
}

} // namespace selvana
