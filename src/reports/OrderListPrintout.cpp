/*
 * Builds the layout of a printed order list once, in the constructor, and fills it for each print
 * in produce. The layout is one section: a title band with the subject's letterhead and the list's
 * title, a ruled page header of column heads, one detail band per table row, a footer with the
 * print date and page numbers, and a summary of four totals. produce clears earlier values, sets
 * the letterhead, title, totals and date as report values, and attaches the form's sg_izvjestaji
 * table to the pipeline. It returns the same Report object every time, which reads that table
 * through the pipeline while it is laid out.
 */
#include "reports/OrderListPrintout.h"

#include "base/TextForms.h"
#include "forms/Form.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

using printout::Column;
using printout::font;
using printout::lineHeight;

// 4.5 + 189.2 = 193.7, so the title spans exactly the ruled table, whose last column also ends at
// 177.8 + 15.9 = 193.7.
constexpr qreal kLeft = 4.5;
constexpr qreal kWidth = 189.2;
constexpr qreal kRight = 193.7; // right edge of the last column

// Fields p_izv_0 to p_izv_8 match the pipeline's prefix and its nine fields, so column k prints
// table column k of each record.
constexpr Column kColumns[] = {
    {u"Broj naloga", 4.5, 13.8, Qt::AlignRight, false, u"p_izv_0"},
    {u"Naziv djelatnika", 19.8, 49.5, Qt::AlignLeft, true, u"p_izv_1"},
    {u"Datum odlaska", 69.9, 16.9, Qt::AlignHCenter, false, u"p_izv_2"},
    {u"Datum povratka", 87.0, 16.9, Qt::AlignHCenter, false, u"p_izv_3"},
    {u"Mjesto putovanja", 105.3, 18.3, Qt::AlignLeft, true, u"p_izv_4"},
    {u"Trošak za dnevnice", 124.1, 16.9, Qt::AlignRight, false, u"p_izv_5"},
    {u"Trošak za prijevoz", 141.8, 16.9, Qt::AlignRight, false, u"p_izv_6"},
    {u"Ostali trošak", 159.5, 16.9, Qt::AlignRight, false, u"p_izv_7"},
    {u"Ukupni trošak", 177.8, 15.9, Qt::AlignRight, false, u"p_izv_8"},
};
// Each rule sits in the gap between two columns. The first column ends at 4.5 + 13.8 = 18.3, the
// rule is at 19.1 and the next column starts at 19.8.
constexpr qreal kRules[] = {19.1, 69.6, 86.8, 104.5, 123.8, 141.3, 159.0, 177.0};

// The summary's labels and the total fields whose shown texts they print.
constexpr std::pair<const char16_t*, const char16_t*> kTotals[] = {
    {u"Ukupni trošak za dnevnice:", u"ce_ukp_dnv"},
    {u"Ukupni trošak za prijevoz:", u"ce_ukp_prj"},
    {u"Ukupni ostali troškovi:", u"ce_ukp_ost"},
    {u"Sveukupni troškovi:", u"ce_ukp_svk"},
};

// The five letterhead lines take about 6.49 + 4 × 4.06 = 22.7 mm, so unless they wrap they end
// above the title at 38 mm.
ReportBand titleBand()
{
    ReportBand band;
    printout::addLetterhead(band, kLeft, kWidth, Qt::AlignHCenter);
    band.items.append(ReportItem::textBox({kLeft, 38, kWidth, lineHeight(12)}, u"{pp_naslov}"_s,
                                          font(12, true), Qt::AlignHCenter, true));
    // The band is 38 + 4.87 + 3 = 45.87 mm high.
    band.height = 38 + lineHeight(12) + 3;
    return band;
}

ReportBand headerBand()
{
    ReportBand band;
    // Two 8 pt lines and a margin: 2 × 3.25 + 1.2 = 7.69 mm. The two-line head boxes at 0.6 mm end
    // at 7.09 mm, inside the band.
    band.height = 2 * lineHeight(8) + 1.2;
    printout::addLine(band, kLeft, kRight, 0);
    printout::addColumnHeads(band, kColumns, font(8, true), 0.6, 0.3, true);
    // The rules are added after the height is set, because columnRule takes the band's height at
    // that moment.
    printout::addRules(band, kRules);
    printout::addLine(band, kLeft, kRight, band.height);
    return band;
}

ReportBand detailBand()
{
    ReportBand band;
    // Fields sit 0.4 mm from the top of a 4.05 mm row. A wrapping column grows the row, and the
    // rules stretch with it.
    band.height = lineHeight(8) + 0.8;
    printout::addColumnFields(band, kColumns, font(8), 0.4, 0.3);
    printout::addRules(band, kRules);
    return band;
}

ReportBand summaryBand()
{
    ReportBand band;
    // The height stays 0; the engine takes the band's height from its lowest item.
    printout::addLine(band, kLeft, kRight, 0);
    qreal top = 2;
    for (const auto& [label, field] : kTotals) {
        band.items.append(
            ReportItem::textBox({kLeft, top, 48, lineHeight(8)}, QString::fromUtf16(label), font(8, true)));
        // The value box's {pp_ce_ukp_...} reference is filled by the same kTotals loop in produce,
        // so a label and its value never drift apart.
        band.items.append(ReportItem::textBox({54.5, top, 24.6, lineHeight(8)},
                                              u"{pp_"_s + QString::fromUtf16(field) + u'}', font(8, true),
                                              Qt::AlignRight));
        // Each total is 3.25 + 0.8 = 4.05 mm below the one before.
        top += lineHeight(8) + 0.8;
    }
    return band;
}

ReportBand footerBand()
{
    ReportBand band;
    band.height = lineHeight(8) + 1.5;
    band.items = {
        ReportItem::textBox({kLeft, 1, 14.3, lineHeight(8)}, u"{pp_datum}"_s, font(8, true), Qt::AlignRight),
        ReportItem::textBox({kLeft + 15, 1, 30, lineHeight(8)}, u"{page}/{pages}"_s, font(8, true)),
    };
    return band;
}

} // namespace

// Nine fields named p_izv_0 to p_izv_8, not numbered, so field 0 prints the stored order number
// unchanged.
OrderListPrintout::OrderListPrintout() : m_records(u"p_izv_"_s, int(std::size(kColumns)), false)
{
    m_report.margins = {6, 6, 6, 6};
    ReportSection section;
    section.title = titleBand();
    section.pageHeader = headerBand();
    section.pageFooter = footerBand();
    ReportGroup records;
    records.data = &m_records;
    // An empty table does not leave the group out of the print.
    records.hideWhenEmpty = false;
    records.detail = detailBand();
    printout::addLine(records.pageEnd, kLeft, kRight, 0); // the rules of the last row on a page end on a line
    section.groups = {records};
    section.summary = summaryBand();
    m_report.sections = {section};
}

QString OrderListPrintout::title(const Form& form, Kind kind)
{
    QString month = form.text(u"cb_izv_mjeseci");
    // "03" becomes "3", so the title reads "3. mjesec".
    if (month.startsWith(u'0'))
        month.remove(0, 1);
    const QString year = form.text(u"nl_1");
    const QString person = u" (djelatnik: "_s + form.text(u"ed_izv_putnik") + u')';
    switch (kind) {
    case Yearly: return u"Popis putnih naloga za "_s + year + u". godinu"_s;
    case YearlyForPerson: return u"Popis putnih naloga za "_s + year + u". godinu"_s + person;
    case Monthly: return u"Popis putnih naloga za "_s + month + u". mjesec "_s + year + u". godine"_s;
    case MonthlyForPerson:
        return u"Popis putnih naloga za "_s + month + u". mjesec "_s + year + u". godine"_s + person;
    }
    // Reached only for a Kind the switch does not name; the title is then empty.
    return {};
}

const Report& OrderListPrintout::produce(Form& form, Kind kind, const QDate& printDate)
{
    // Values of an earlier print are dropped first, so nothing from it is left over.
    m_report.clearValues();
    printout::setLetterhead(m_report, form);
    m_report.documentTitle = title(form, kind);
    m_report.setValue(u"pp_naslov"_s, m_report.documentTitle);
    for (const auto& [label, field] : kTotals)
        m_report.setValue(u"pp_"_s + QString::fromUtf16(field), form.text(field));
    m_report.setValue(u"pp_datum"_s, TextForms::formatDate(printDate));
    // Only a pointer to the table is kept, so the table must still exist when the returned report
    // is laid out.
    m_records.attach(&form.table(u"sg_izvjestaji"));
    return m_report;
}

} // namespace selvana
