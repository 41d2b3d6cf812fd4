/*
 * Lays out the per-diem printout once, in the constructor, as a single-section report. It has a
 * title band with the letterhead and document title, a page header of column heads, one detail
 * line per worksheet row, a summary line of totals, and a footer for the stamp and signature. Text
 * boxes carry {name} placeholders. produce clears the previous values, fills the letterhead, title
 * and totals from the host and the form, and points the detail rows at sg_dnevnice, cut to the
 * given number of lines.
 */
#include "distances/PerDiemPrintout.h"

#include "distances/DistancesHost.h"
#include "forms/Form.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

using printout::Column;
using printout::font;
using printout::lineHeight;

constexpr qreal kMargin = 10;
constexpr qreal kLeft = 0;
constexpr qreal kWidth = 190;
constexpr qreal kRight = kLeft + kWidth;

// Each column's left edge is the previous left plus its width (9 + 31 = 40, 40 + 17 = 57 ...),
// ending at 173 + 17 = 190, the full width. The fields run d0 to d10, with Tečaj on d10 and the
// amount on d9.
constexpr Column kColumns[] = {
    {u"Rbr.", 0, 9, Qt::AlignRight, false, u"d0"},
    {u"Zemlja", 9, 31, Qt::AlignLeft, true, u"d1"},
    {u"Broj sati odlaska", 40, 17, Qt::AlignRight, false, u"d2"},
    {u"Broj sati dolaska", 57, 17, Qt::AlignRight, false, u"d3"},
    {u"Broj sati ostanka", 74, 17, Qt::AlignRight, false, u"d4"},
    {u"Ukupni broj sati", 91, 17, Qt::AlignRight, false, u"d5"},
    {u"Privatno / Poslovno", 108, 20, Qt::AlignHCenter, false, u"d6"},
    {u"Broj dnevnica", 128, 16, Qt::AlignRight, false, u"d7"},
    {u"Valuta", 144, 13, Qt::AlignHCenter, false, u"d8"},
    {u"Tečaj", 157, 16, Qt::AlignRight, false, u"d10"},
    {u"Iznos dnevice", 173, 17, Qt::AlignRight, false, u"d9"},
};
// The vertical rules fall on the same edges as the columns, plus the right edge at 190.
constexpr qreal kRules[] = {0, 9, 40, 57, 74, 91, 108, 128, 144, 157, 173, 190};

// The totals under their columns: the summary label and the window's field it prints.
constexpr std::pair<int, const char16_t*> kTotals[] = {
    {2, u"ce_odlazak_ukupno"}, {3, u"ce_dolazak_ukupno"}, {4, u"ce_ostanak_ukupno"},
    {5, u"ce_sveukupno"},      {7, u"ce_br_dnevnica"},
};

constexpr qreal kPadding = 0.6;

ReportBand titleBand()
{
    ReportBand band;
    printout::addLetterhead(band, kLeft, kWidth, Qt::AlignLeft);
    band.items.append(ReportItem::textBox({kLeft, 34, kWidth, lineHeight(12)}, u"{pp_naziv_dnevnice}"_s,
                                          font(12, true), Qt::AlignHCenter, true));
    // The title box sits 34 below the band's top, clear of the letterhead, and the band ends 4
    // below the title.
    band.height = 34 + lineHeight(12) + 4;
    return band;
}

ReportBand headerBand()
{
    ReportBand band;
    // Leaves room for column heads of two lines at 8 points, with 1.2 to spare.
    band.height = 2 * lineHeight(8) + 1.2;
    printout::addLine(band, kLeft, kRight, 0);
    printout::addColumnHeads(band, kColumns, font(8, true), 0.6, kPadding, true);
    printout::addRules(band, kRules);
    printout::addLine(band, kLeft, kRight, band.height);
    return band;
}

ReportBand detailBand()
{
    ReportBand band;
    band.height = lineHeight(9) + 1;
    printout::addColumnFields(band, kColumns, font(9), 0.5, kPadding);
    printout::addRules(band, kRules);
    printout::addLine(band, kLeft, kRight, band.height);
    return band;
}

ReportBand summaryBand()
{
    ReportBand band;
    band.height = lineHeight(9) + 2;
    // The label's 38-wide box stays within the first two columns, which end at 40.
    band.items.append(
        ReportItem::textBox({kLeft + kPadding, 1, 38, lineHeight(9)}, u"Ukupno"_s, font(9, true)));
    for (const auto& [col, field] : kTotals) {
        const Column& column = kColumns[col];
        // Each total is a bold box inset by the padding on both sides of its column, e.g. 17 − 2 ×
        // 0.6 = 15.8 wide for the hours columns, and it shrinks its text to fit.
        ReportItem item =
            ReportItem::textBox({column.left + kPadding, 1, column.width - 2 * kPadding, lineHeight(9)},
                                u"{pp_"_s + QString::fromUtf16(field) + u'}', font(9, true), Qt::AlignRight);
        item.shrinkToFit = true;
        band.items.append(item);
    }
    printout::addLine(band, kLeft, kRight, band.height);
    return band;
}

ReportBand footerBand()
{
    ReportBand band;
    band.height = 22;
    // The signature line spans the rightmost 60 units at height 12, with its caption just under it
    // at 13.
    band.items = {
        ReportItem::textBox({kLeft, 6, kWidth, lineHeight(10)}, u"M.P."_s, font(10), Qt::AlignHCenter),
        ReportItem::line({kRight - 60, 12}, {kRight, 12}),
        ReportItem::textBox({kRight - 60, 13, 60, lineHeight(9)}, u"(naredbodavac)"_s, font(9),
                            Qt::AlignHCenter),
    };
    return band;
}

} // namespace

PerDiemPrintout::PerDiemPrintout()
{
    m_report.margins = {kMargin, kMargin, kMargin, kMargin};
    ReportSection section;
    section.title = titleBand();
    section.pageHeader = headerBand();
    section.pageFooter = footerBand();
    ReportGroup lines;
    lines.data = &m_lines;
    lines.hideWhenEmpty = false;
    lines.detail = detailBand();
    section.groups = {lines};
    section.summary = summaryBand();
    m_report.sections = {section};
}

QString PerDiemPrintout::title(const DistancesHost& host)
{
    return u"Vrijeme provedeno na službenom putu za putni nalog br. "_s + host.orderNumber() + u'/' +
           QString::number(host.year()) + u'.';
}

const Report& PerDiemPrintout::produce(const Form& form, const DistancesHost& host, int lines)
{
    // Values from an earlier print are cleared first, so none of them are left showing.
    m_report.clearValues();
    printout::setLetterhead(m_report,
                            [&host](QStringView name) { return host.subjectField(name.toString()); });
    m_report.documentTitle = title(host);
    m_report.setValue(u"pp_naziv_dnevnice"_s, m_report.documentTitle);
    for (const auto& [col, field] : kTotals)
        m_report.setValue(u"pp_"_s + QString::fromUtf16(field), form.text(field));
    m_lines.attach(&form.table(u"sg_dnevnice"));
    // Lines::rowCount takes the smaller of this count and the grid's row count, so only the first
    // lines print.
    m_lines.setCount(lines);
    return m_report;
}

} // namespace selvana
