/*
 * Builds the travel order printout's layout once, in the constructor, as three sections. The first
 * is the order page, with fixed blocks and a stamp footer. The second is an attachment that
 * carries on texts cut from the order page. The third is the settlement, with four expense tables,
 * two text blocks and closing totals. produce fills that layout for the shown form: it rebuilds
 * the report only when the home currency changes, clears the previous values, sets each named
 * value from the form and points each table pipeline at its sheet. Values reach text boxes through
 * "{name}" placeholders.
 */
#include "reports/TravelOrderPrintout.h"

#include "base/TextForms.h"
#include "expenses/ExpenseKind.h"
#include "expenses/HomeCurrency.h"
#include "forms/Form.h"
#include "storage/GridTable.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

using printout::Column;
using printout::font;
using printout::lineHeight;

// All positions and widths below are millimetres from the left margin, so the right edge of every
// block, rule and last column is kWidth.
constexpr qreal kWidth = 170; // A4 less 20 mm on either side
constexpr qreal kCellPadding = 0.6;
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

// Moves a caption down so that its baseline meets that of a larger value beside it.
constexpr qreal baselineDrop(qreal captionPoints, qreal valuePoints)
{
    // For an 8 pt caption beside a 10 pt value this gives (10 − 8) × 0.3193 ≈ 0.64 mm.
    return (valuePoints - captionPoints) * 0.3193; // Arial's ascent in mm per point
}

// --- the order section ---

// A caption (8 pt) and its value (10 pt) written on a rule line.
struct OrderLine {
    qreal top;
    qreal captionLeft;
    const char16_t* caption;
    // The value box and its rule span valueLeft to valueRight; the caption fills captionLeft up to
    // 0.5 mm before valueLeft.
    qreal valueLeft;
    qreal valueRight;
    // A field name without braces; field() wraps it into the placeholder the text box carries.
    const char16_t* value;
};

// The two entries at 67 share a row: the date's rule ends at 55 mm and the place's caption starts
// at 57.
constexpr OrderLine kOrderLines[] = {
    {50, 0, u"Ime i prezime:", 20, kWidth, u"pp_ime"},
    {58.5, 0, u"Radno mjesto:", 20, kWidth, u"pp_rdn_mjs"},
    {67, 0, u"Datum putovanja:", 24, 55, u"pp_dtm_ptv"},
    {67, 57, u"Mjesto putovanja:", 81, kWidth, u"pp_mjs_ptv"},
    {110, 0, u"Moguće trajanje putovanja (dana):", 45, kWidth, u"pp_mgc_trj"},
    {118.5, 0, u"Odobrena akontacija troškova ovoga putovanja ([HRK]):", 70, kWidth, u"pp_akn"},
    {127, 0, u"Slovima ([HRK]):", 21, kWidth, u"pp_akt_slv"},
    {135.5, 0, u"Prijevozno sredstvo u odlasku:", 40, kWidth, u"pp_prj_srd_odl"},
    {144, 0, u"Prijevozno sredstvo u dolasku:", 40, kWidth, u"pp_prj_srd_dol"},
};

constexpr qreal kReasonTop = 75.5;
// 170 − 142 = 28 mm, where the reason block starts beside its caption.
constexpr qreal kReasonLeft = kWidth - 142;
constexpr qreal kReasonHeight = 31;
constexpr qreal kDeadlineTop = 152.5;
constexpr qreal kDeadlineBox = 81; // the 14 mm box after the caption
constexpr qreal kChargedTop = 163;
// The stamp band's height is the printable height less this, so the band lies from here to the
// bottom margin.
constexpr qreal kStampTop = 220;

// The texts of the order page keep their blocks, so that the stamp and the signature stay
// where they belong: a longer text is printed smaller, down to this size, and what does not
// fit even then goes on in the attachment after the order page.
constexpr qreal kSmallestSize = 7;

// A text carried on from the order page to the attachment, under this caption.
struct Continued {
    // The name of the value that receives the overflow, such as "pp_ime_nastavak".
    QString value;
    QString caption;
};

QString field(const char16_t* name)
{
    return u'{' + QString::fromUtf16(name) + u'}';
}

// Keeps the text box (its text "{value}") within maxHeight.
void keepBlock(ReportItem& item, qreal maxHeight, QString caption, QList<Continued>& continued)
{
    // Strips the braces, "{pp_ime}" → "pp_ime"; the text box must hold exactly one placeholder.
    const QString value = item.text.mid(1, item.text.size() - 2);
    // Drops a trailing colon, so the attachment caption reads "Ime i prezime (nastavak):" and not
    // with two colons.
    if (caption.endsWith(u':'))
        caption.chop(1);
    // What does not fit at 7 pt goes to the value named after the field with "_nastavak" appended,
    // and the block shows the note in its place.
    item.limit = {maxHeight, kSmallestSize, value + u"_nastavak"_s, u"(nastavak u prilogu)"_s};
    // One attachment entry per kept block, in call order, so the attachment follows the order page
    // from top to bottom.
    continued.append({item.limit.carryTo, caption + u" (nastavak):"_s});
}

// One line, on its rule.
void addRuledValue(ReportBand& band, qreal top, qreal left, qreal right, const QString& text,
                   const QString& caption, QList<Continued>& continued, Qt::Alignment alignment = kLeft)
{
    // One 10 pt line high, so keepBlock below limits the value to that single line.
    ReportItem value = ReportItem::textBox({left, top, right - left, lineHeight(10)}, text, font(10),
                                           alignment | Qt::AlignTop, true);
    keepBlock(value, lineHeight(10), caption, continued);
    band.items.append(value);
    // The rule sits 0.3 mm under the value box, the same gap used under the reason block.
    printout::addLine(band, left, right, top + lineHeight(10) + 0.3);
}

void addCaption(ReportBand& band, qreal top, qreal left, qreal width, const QString& caption)
{
    // Dropped by baselineDrop(8, 10) so the caption's baseline meets the 10 pt value beside it.
    band.items.append(
        ReportItem::textBox({left, top + baselineDrop(8, 10), width, lineHeight(8)}, caption, font(8)));
}

// The letterhead's lines may take two lines each before they are printed smaller.
constexpr const char16_t* kLetterheadCaptions[] = {u"Naziv", u"Adresa", u"Telefon i faks", u"Internet",
                                                   u"OIB"};

ReportBand orderBlock(QList<Continued>& continued)
{
    ReportBand band;
    // The band is empty before this call, so items 0 to 4 are taken to be the letterhead's lines
    // in the order of kLetterheadCaptions.
    printout::addLetterhead(band, 0, 112, kLeft);
    for (qsizetype i = 0; i < std::ssize(kLetterheadCaptions); ++i) {
        ReportItem& line = band.items[i];
        // Each line may grow to twice its own height before it shrinks or is carried on.
        keepBlock(line, 2 * line.rect.height(), QString::fromUtf16(kLetterheadCaptions[i]), continued);
    }
    band.items.append(ReportItem::textBox({115, 0, kWidth - 115, lineHeight(8)}, u"Broj naloga i godina"_s,
                                          font(8), kRight));
    // The order number, 16 pt, right-aligned under its 8 pt caption in the 55 mm from 115 to the
    // right edge.
    band.items.append(ReportItem::textBox({115, lineHeight(8), kWidth - 115, lineHeight(16)},
                                          u"{pp_br_naloga}"_s, font(16), kRight));
    band.items.append(
        ReportItem::textBox({0, 27, kWidth, lineHeight(11)}, u"{pp_mjesto_datum}"_s, font(11), kLeft, true));
    // keepBlock works on last(), so it must directly follow the append of its box.
    keepBlock(band.items.last(), lineHeight(11), u"Mjesto izrade"_s, continued);
    band.items.append(ReportItem::textBox({0, 38, kWidth, lineHeight(14)}, u"NALOG ZA SLUŽBENO PUTOVANJE"_s,
                                          font(14, true), kCentre));

    // Each entry yields a caption and a ruled, height-limited value whose overflow is named in
    // continued.
    for (const OrderLine& line : kOrderLines) {
        addCaption(band, line.top, line.captionLeft, line.valueLeft - line.captionLeft - 0.5,
                   QString::fromUtf16(line.caption));
        addRuledValue(band, line.top, line.valueLeft, line.valueRight, field(line.value),
                      QString::fromUtf16(line.caption), continued);
    }

    // The tasks: a block of its own height beside the caption.
    addCaption(band, kReasonTop, 0, kReasonLeft - 0.5, u"Razlog putovanja:"_s);
    band.items.append(ReportItem::textBox({kReasonLeft, kReasonTop, kWidth - kReasonLeft, kReasonHeight},
                                          u"{pp_rzl_ptv}"_s, font(10), kLeft, true));
    keepBlock(band.items.last(), kReasonHeight, u"Razlog putovanja"_s, continued);
    // Closes the reason block 0.3 mm under its 31 mm height, like the rules under single values.
    printout::addLine(band, kReasonLeft, kWidth, kReasonTop + kReasonHeight + 0.3);

    addCaption(band, kDeadlineTop, 0, kDeadlineBox - 0.5,
               u"Pismeno izvješće i obračun ovoga putovanja podnijeti u roku od "_s);
    // The value sits centred in the 14 mm box from 81 to 95 mm; the closing words start 1 mm after
    // it, at 96.
    addRuledValue(band, kDeadlineTop, kDeadlineBox, kDeadlineBox + 14, u"{pp_rok_psm_izv}"_s,
                  u"Rok za izvješće i obračun (dana)"_s, continued, kCentre);
    addCaption(band, kDeadlineTop, kDeadlineBox + 15, 40, u"dana nakon puta."_s);

    band.items.append(ReportItem::textBox({0, kChargedTop, kWidth, lineHeight(11)}, u"{pp_trs_trt}"_s,
                                          font(11), kLeft, true));
    // Up to two 11 pt lines, as the text is the fixed sentence plus the organisation's name.
    keepBlock(band.items.last(), 2 * lineHeight(11), u"Troškovi ovoga putovanja idu na teret"_s, continued);
    return band;
}

// The stamp and the signature, at the foot of the order page whatever stands above them.
ReportBand stampBlock(const Report& report)
{
    ReportBand band;
    // Reads the report's paper size and margins, so the constructor must set the margins before
    // calling this.
    band.height = report.paperSize().height() - report.margins.top() - report.margins.bottom() - kStampTop;
    band.items.append(ReportItem::textBox({0, 0, kWidth, lineHeight(11)}, u"M.P."_s, font(11), kCentre));
    printout::addLine(band, 115, kWidth, 12);
    band.items.append(
        ReportItem::textBox({115, 12.3, kWidth - 115, lineHeight(8)}, u"(naredbodavac)"_s, font(8), kCentre));
    return band;
}

// Pages after the order page with what its blocks could not hold, when there is any.
ReportSection attachment(const QList<Continued>& continued);

// --- the settlement section ---

// Date, time and count lines of the settlement header: caption 8 pt, value 11 pt.
struct HeaderText {
    qreal top;
    qreal left;
    qreal width;
    const char16_t* text;
    bool value;
};

// Header rows fall at 14.5, 19.5 and 24.5 mm.
constexpr qreal kHeaderRow = 14.5;
constexpr qreal kHeaderStep = 5;

constexpr HeaderText kHeaderTexts[] = {
    {kHeaderRow, 0, 30.5, u"Datum polaska na put:", false},
    {kHeaderRow, 31, 25, u"{pp_dtm_pol}", true},
    {kHeaderRow, 57, 3, u"u", false},
    {kHeaderRow, 61, 20, u"{pp_vrm_pol}", true},
    {kHeaderRow + kHeaderStep, 0, 30.5, u"Datum povratka s puta:", false},
    {kHeaderRow + kHeaderStep, 31, 25, u"{pp_dtm_pov}", true},
    {kHeaderRow + kHeaderStep, 57, 3, u"u", false},
    {kHeaderRow + kHeaderStep, 61, 20, u"{pp_vrm_pov}", true},
    {kHeaderRow + 2 * kHeaderStep, 0, 32.5, u"Ukupan broj sati na putu:", false},
    {kHeaderRow + 2 * kHeaderStep, 33, 16, u"{pp_sati}", true},
    {kHeaderRow + 2 * kHeaderStep, 50, 39.5, u"Ukupan broj dnevnica na putu:", false},
    {kHeaderRow + 2 * kHeaderStep, 90, 20, u"{pp_dnevnice}", true},
    {kHeaderRow, 113, 23.5, u"Mjesto putovanja:", false},
};
// 137 mm: the place's column starts just right of its caption, which spans 113 to 136.5.
constexpr qreal kPlaceLeft = kWidth - 33;

ReportBand settlementHeader()
{
    ReportBand band;
    // 14.5 + 3 × 5 + 2 = 31.5 mm, room for the three rows below the rule at 12.5.
    band.height = kHeaderRow + 3 * kHeaderStep + 2;
    band.items.append(ReportItem::textBox({0, 0, kWidth, lineHeight(14)}, u"OBRAČUN PUTNIH TROŠKOVA"_s,
                                          font(14, true), kCentre));
    band.items.append(
        ReportItem::textBox({0, 6, kWidth, lineHeight(12)}, u"{pp_nlg_br}"_s, font(12), kCentre));
    printout::addLine(band, 0, kWidth, 12.5);
    for (const HeaderText& text : kHeaderTexts) {
        // Captions drop by baselineDrop(8, 11) ≈ 0.96 mm so their baselines meet the 11 pt values.
        const qreal top = text.value ? text.top : text.top + baselineDrop(8, 11);
        band.items.append(ReportItem::textBox({text.left, top, text.width, lineHeight(text.value ? 11 : 8)},
                                              QString::fromUtf16(text.text), font(text.value ? 11 : 8)));
    }
    // The place wraps in its own column and leaves the lines beside it where they are.
    band.items.append(ReportItem::textBox({kPlaceLeft, kHeaderRow, kWidth - kPlaceLeft, lineHeight(11)},
                                          u"{pp_mjesto_put}"_s, font(11), kLeft, true));
    band.items.last().ownColumn = true;
    return band;
}

ReportBand settlementFooter()
{
    ReportBand band;
    band.items.append(
        ReportItem::textBox({0, 0, kWidth, lineHeight(8)}, u"{lb_dtm_mjs}"_s, font(8), kLeft, true));
    constexpr const char16_t* signatures[] = {u"(potpis odgovorne osobe)", u"(blagajnik)", u"(likvidator)",
                                              u"(podnositelj računa)"};
    constexpr qreal lineWidth = 38;
    // (170 − 4 × 38) / 3 = 6 mm, so the lines start at 0, 44, 88 and 132 and the last ends at 170.
    constexpr qreal gap = (kWidth - 4 * lineWidth) / 3;
    constexpr qreal signatureTop = 11;
    for (int i = 0; i < 4; ++i) {
        const qreal left = i * (lineWidth + gap);
        printout::addLine(band, left, left + lineWidth, signatureTop);
        band.items.append(ReportItem::textBox({left, signatureTop + 0.3, lineWidth, lineHeight(6)},
                                              QString::fromUtf16(signatures[i]), font(6), kCentre));
    }
    // The page text sits under the signature captions.
    band.items.append(ReportItem::textBox({0, 15.5, 30, lineHeight(10)}, u"{page}"_s, font(10)));
    return band;
}

// The four tables: columns by their left edge, each reaching to the next.
constexpr Column kAdvanceColumns[] = {
    {u"R. br.", 0, 0, kRight, false, u"p_akn_0"},          {u"Iznos", 8.7, 0, kRight, false, u"p_akn_1"},
    {u"Valuta", 29.6, 0, kCentre, false, u"p_akn_2"},      {u"Tečaj", 44.5, 0, kRight, false, u"p_akn_3"},
    {u"Iznos ([kn])", 77.8, 0, kRight, false, u"p_akn_4"}, {u"Napomena", 92.6, 0, kLeft, true, u"p_akn_5"},
};
// Widths are 0 here; sheetTable derives each from the next column's left edge.
constexpr Column kPerDiemColumns[] = {
    {u"R. br.", 0, 0, kRight, false, u"p_dnv_0"},
    {u"Zemlja", 8.2, 0, kLeft, true, u"p_dnv_1"},
    {u"Dnevnica", 29.1, 0, kRight, false, u"p_dnv_2"},
    {u"Br. dnevn.", 45.0, 0, kRight, false, u"p_dnv_3"},
    {u"Umanj. (%)", 61.1, 0, kRight, false, u"p_dnv_4"},
    {u"Iznos", 76.7, 0, kRight, false, u"p_dnv_5"},
    {u"Valuta", 88.9, 0, kCentre, false, u"p_dnv_6"},
    {u"Tečaj", 102.9, 0, kRight, false, u"p_dnv_7"},
    {u"Iznos ([kn])", 122.5, 0, kRight, false, u"p_dnv_8"},
    {u"Napomena", 134.7, 0, kLeft, true, u"p_dnv_9"},
};
constexpr Column kTransportColumns[] = {
    {u"R. br.", 0, 0, kRight, false, u"pl_prj_0"},
    {u"Ruta", 8.7, 0, kLeft, true, u"pl_prj_1"},
    {u"Prijevozno sredstvo", 29.6, 0, kLeft, true, u"pl_prj_2"},
    {u"Brojač - od", 47.1, 0, kRight, false, u"pl_prj_3"},
    {u"Brojač - do", 59.0, 0, kRight, false, u"pl_prj_4"},
    {u"km", 71.2, 0, kRight, false, u"pl_prj_5"},
    {u"Iznos", 86.0, 0, kRight, false, u"pl_prj_6"},
    {u"Valuta", 97.1, 0, kCentre, false, u"pl_prj_7"},
    {u"Tečaj", 109.3, 0, kRight, false, u"pl_prj_8"},
    {u"Iznos ([kn])", 128.6, 0, kRight, false, u"pl_prj_9"},
    {u"Napomena", 140.2, 0, kLeft, true, u"pl_prj_10"},
};
constexpr Column kOtherColumns[] = {
    {u"R. br.", 0, 0, kRight, false, u"p_ost_0"},     {u"Vrsta troška", 8.5, 0, kLeft, true, u"p_ost_1"},
    {u"Iznos", 53.7, 0, kRight, false, u"p_ost_2"},   {u"Valuta", 65.9, 0, kCentre, false, u"p_ost_3"},
    {u"Tečaj", 81.2, 0, kRight, false, u"p_ost_4"},   {u"Iznos ([kn])", 102.7, 0, kRight, false, u"p_ost_5"},
    {u"Napomena", 115.6, 0, kLeft, true, u"p_ost_6"},
};

// Binds an expense sheet to its table layout, field prefix and total.
struct SheetTable {
    ExpenseKind sheet;
    const char16_t* pipeline; // the field names' prefix
    const char16_t* title;
    std::span<const Column> columns;
    // Index into columns; in each table below it is the "Iznos ([kn])" column.
    int totalColumn; // "Iznos ([kn])"
    const char16_t* totalCaption;
    const char16_t* totalField;
};

// produce matches these by index to m_pipelines and to the first four settlement groups, so the
// three must keep the same order.
const SheetTable kTables[] = {
    {ExpenseKind::Akontacija, u"p_akn_", u"Obračun akontacije", kAdvanceColumns, 4, u"Ukupno akontacije",
     u"nl_12"},
    {ExpenseKind::Dnevnice, u"p_dnv_", u"Obračun dnevnica", kPerDiemColumns, 8, u"Ukupno dnevnice", u"nl_20"},
    {ExpenseKind::Prijevoz, u"pl_prj_", u"Obračun troškova prijevoza", kTransportColumns, 9,
     u"Ukupni troškovi prijevoza", u"nl_21"},
    {ExpenseKind::Ostali, u"p_ost_", u"Obračun ostalih troškova", kOtherColumns, 5, u"Ukupni ostali troškovi",
     u"nl_22"},
};

// "nl_22" → "pp_ukp_nl_22", the report value holding that table's total.
QString totalValue(const SheetTable& table)
{
    return u"pp_ukp_"_s + QString::fromUtf16(table.totalField);
}

ReportGroup sheetTable(const SheetTable& table, const ReportDataSource* data)
{
    QList<Column> columns(table.columns.begin(), table.columns.end());
    QList<qreal> rules;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // For the advance table, "Iznos" is 29.6 − 8.7 = 20.9 mm wide, and "Napomena", the last,
        // is 170 − 92.6 = 77.4 mm.
        columns[i].width = (i + 1 < columns.size() ? columns[i + 1].left : kWidth) - columns[i].left;
        // A rule at each column's left edge except the first, so rules stand only between cells.
        if (i > 0)
            rules.append(columns[i].left);
    }
    // One 8 pt line plus 0.9 mm; textTop of half that extra centres the text in the row.
    constexpr qreal rowHeight = lineHeight(8) + 0.9;
    constexpr qreal textTop = 0.45;

    ReportGroup group;
    group.data = data;
    group.caption.height = 8;
    group.caption.items.append(
        ReportItem::textBox({0, 3, kWidth, lineHeight(10)}, QString::fromUtf16(table.title), font(10, true)));

    // Room for a head wrapped onto two 8 pt lines plus 1 mm.
    group.columnHeads.height = 2 * lineHeight(8) + 1;
    printout::addLine(group.columnHeads, 0, kWidth, 0);
    const std::span<const Column> cells(columns.constData(), columns.size());
    const std::span<const qreal> between(rules.constData(), rules.size());
    printout::addColumnHeads(group.columnHeads, cells, font(8, true), 0.5, kCellPadding, false);
    printout::addRules(group.columnHeads, between);

    group.detail.height = rowHeight;
    printout::addLine(group.detail, 0, kWidth, 0);
    printout::addColumnFields(group.detail, cells, font(8), textTop, kCellPadding);
    printout::addRules(group.detail, between);

    // The total ends under its column; the total line has no cells, so a long total may reach left.
    const Column& total = columns.at(table.totalColumn);
    constexpr qreal totalWidth = 30;
    // For the advance table: 77.8 + 14.8 − 0.6 = 92.0 mm, so the total box spans 62.0 to 92.0.
    const qreal totalRight = total.left + total.width - kCellPadding;
    group.summary.height = rowHeight;
    printout::addLine(group.summary, 0, kWidth, 0);
    // The caption ends 0.6 mm before the total box; for the advance table it spans 0.6 to 61.4 mm.
    group.summary.items.append(ReportItem::textBox(
        {kCellPadding, textTop, totalRight - totalWidth - 2 * kCellPadding, lineHeight(8)},
        QString::fromUtf16(table.totalCaption), font(8, true)));
    group.summary.items.append(
        ReportItem::textBox({totalRight - totalWidth, textTop, totalWidth, lineHeight(8)},
                            u'{' + totalValue(table) + u'}', font(8, true), kRight));
    // The summary row gets rules at top and bottom, closing the table.
    printout::addLine(group.summary, 0, kWidth, rowHeight);
    printout::addLine(group.pageEnd, 0, kWidth, 0);
    return group;
}

// "Izvješće s putovanja:" or "Popis priloga:" over the lines of a text.
ReportGroup textBlock(const QString& caption, const QString& value, qreal pointSize = 8)
{
    // The caption line at 4 mm, the value 0.3 mm under it, one line high and wrapping at the
    // value's size.
    ReportGroup group;
    group.detail.items = {
        ReportItem::textBox({0, 4, kWidth, lineHeight(8)}, caption, font(8, true, true)),
        ReportItem::textBox({0, 4 + lineHeight(8) + 0.3, kWidth, lineHeight(pointSize)}, u'{' + value + u'}',
                            font(pointSize), kLeft, true),
    };
    return group;
}

ReportSection attachment(const QList<Continued>& continued)
{
    ReportSection section;
    section.onlyWithGroups = true;
    section.pageHeader.height = 14.5;
    section.pageHeader.items = {
        ReportItem::textBox({0, 0, kWidth, lineHeight(14)}, u"PRILOG NALOGU ZA SLUŽBENO PUTOVANJE"_s,
                            font(14, true), kCentre),
        ReportItem::textBox({0, 6, kWidth, lineHeight(12)}, u"{pp_prilog_br}"_s, font(12), kCentre),
    };
    // The same rule height as under the settlement header, so both page kinds share a layout.
    printout::addLine(section.pageHeader, 0, kWidth, 12.5);
    for (const Continued& text : continued) {
        ReportGroup group = textBlock(text.caption, text.value, 10);
        // The group is tied to its carry value's name, so it is shown only for blocks that
        // overflowed.
        group.onlyWithValue = text.value;
        section.groups.append(group);
    }
    return section;
}

ReportBand closingBlock()
{
    ReportBand band;
    // Captions fill 0 to 40 mm; amounts are right-aligned in 26 mm boxes ending at 68.
    constexpr qreal amountRight = 68;
    const std::pair<const char16_t*, const char16_t*> lines[] = {
        {u"Sveukupni troškovi", u"{pp_svk_trs}"},
        {u"Sveukupna akontacija", u"{pp_svk_akn}"},
        {u"{pp_ostaje}", u"{pp_ostaje_iznos}"},
    };
    // Rows at 5 mm and then each one 8 pt line plus 1 mm lower.
    qreal top = 5;
    for (const auto& [caption, amount] : lines) {
        band.items.append(
            ReportItem::textBox({0, top, 40, lineHeight(8)}, QString::fromUtf16(caption), font(8, true)));
        band.items.append(ReportItem::textBox({amountRight - 26, top, 26, lineHeight(8)},
                                              QString::fromUtf16(amount), font(8, true), kRight));
        top += lineHeight(8) + 1;
    }
    return band;
}

QString amount(const Form& form, QStringView name)
{
    // Every amount on the printout is formatted the same way from the form's numeric value.
    return TextForms::formatAmount(form.value(name));
}

} // namespace

TravelOrderPrintout::TravelOrderPrintout()
{
    // Must precede stampBlock, which sizes the footer from these margins.
    m_layout.margins = {20, 20, 20, 20};

    ReportSection order;
    ReportGroup block;
    // Filled by every keepBlock call in orderBlock and read by attachment() below, so the order
    // block must be built first.
    QList<Continued> continued;
    block.detail = orderBlock(continued);
    order.groups.append(block);
    order.pageFooter = stampBlock(m_layout);

    ReportSection settlement;
    settlement.pageHeader = settlementHeader();
    settlement.pageFooter = settlementFooter();
    for (const SheetTable& table : kTables) {
        // Each settlement group keeps the raw pointer, and unique_ptr keeps each pipeline's
        // address fixed as the vector grows.
        m_pipelines.push_back(std::make_unique<printout::GridPipeline>(QString::fromUtf16(table.pipeline),
                                                                       int(table.columns.size()), true));
        settlement.groups.append(sheetTable(table, m_pipelines.back().get()));
    }
    // These two groups follow the four tables, so groups 0 to 3 stay the tables that produce
    // indexes.
    settlement.groups.append(textBlock(u"Izvješće s putovanja:"_s, u"mm_izv"_s));
    settlement.groups.append(textBlock(u"Popis priloga:"_s, u"mm_prl"_s));
    settlement.summary = closingBlock();

    // The settlement is last, which produce relies on through sections.last().
    m_layout.sections = {order, attachment(continued), settlement};
    m_report = printout::withHomeCurrency(m_layout, m_currency);
}

QString TravelOrderPrintout::title(const Form& form)
{
    // The two numbers joined by a slash, the same string produce uses as the order number.
    return u"Putni nalog "_s + printout::plainNumber(form, u"nl_0") + u'/' +
           printout::plainNumber(form, u"nl_1");
}

const Report& TravelOrderPrintout::produce(Form& form, const HomeCurrency& currency)
{
    // The report is rebuilt from m_layout only when the currency differs, so repeated printouts in
    // one currency reuse it.
    if (!(currency == m_currency)) {
        m_report = printout::withHomeCurrency(m_layout, currency);
        m_currency = currency;
    }
    Report& r = m_report;
    // Clears the last order's values, including carry values that would otherwise keep stale
    // attachment groups shown.
    r.clearValues();
    m_report.documentTitle = title(form);
    const auto text = [&form](QStringView name) { return form.text(name); };
    const QString number = printout::plainNumber(form, u"nl_0") + u'/' + printout::plainNumber(form, u"nl_1");

    printout::setLetterhead(r, form);
    r.setValue(u"pp_br_naloga"_s, number);
    const QDate made = form.date(u"nl_3");
    // An invalid date leaves the line ending at ", dana " with no date.
    r.setValue(u"pp_mjesto_datum"_s,
               u"Mjesto izrade: "_s + text(u"nl_2") + u", dana "_s +
                   (made.isValid() ? made.toString(u"dd.MM.yyyy"_s) + u'.' : QString()));
    // The two fields joined by a space, nl_5 first.
    r.setValue(u"pp_ime"_s, text(u"nl_5") + u' ' + text(u"nl_4"));
    r.setValue(u"pp_rdn_mjs"_s, text(u"nl_6"));
    r.setValue(u"pp_dtm_ptv"_s, text(u"nl_7"));
    r.setValue(u"pp_mjs_ptv"_s, text(u"nl_8"));
    r.setValue(u"pp_rzl_ptv"_s, printout::lines(text(u"nl_9")));
    r.setValue(u"pp_mgc_trj"_s, TextForms::formatNumber(form.value(u"nl_10"), 1, true));
    r.setValue(u"pp_akn"_s, amount(form, u"nl_12"));
    r.setValue(u"pp_akt_slv"_s, text(u"nl_13"));
    r.setValue(u"pp_prj_srd_odl"_s, text(u"nl_14"));
    r.setValue(u"pp_prj_srd_dol"_s, text(u"nl_15"));
    r.setValue(u"pp_rok_psm_izv"_s, printout::plainNumber(form, u"nl_16"));
    r.setValue(u"pp_trs_trt"_s,
               u"Troškovi ovoga putovanja idu na teret društva/ustanove "_s + text(u"ed_sb_naziv"));

    // The same number heads both the attachment and the settlement pages.
    r.setValue(u"pp_prilog_br"_s, u"uz putni nalog br. "_s + number);
    r.setValue(u"pp_nlg_br"_s, u"za putni nalog br. "_s + number);
    r.setValue(u"pp_dtm_pol"_s, text(u"nl_7"));
    r.setValue(u"pp_vrm_pol"_s, text(u"rc_5"));
    r.setValue(u"pp_dtm_pov"_s, text(u"rc_4"));
    r.setValue(u"pp_vrm_pov"_s, text(u"rc_6"));
    r.setValue(u"pp_sati"_s, printout::plainNumber(form, u"rc_20"));
    r.setValue(u"pp_dnevnice"_s, printout::plainNumber(form, u"rc_8"));
    r.setValue(u"pp_mjesto_put"_s, text(u"nl_8"));
    r.setValue(u"mm_izv"_s, printout::lines(text(u"nl_18")));
    r.setValue(u"mm_prl"_s, printout::lines(text(u"nl_17")));
    r.setValue(u"lb_dtm_mjs"_s,
               u"Mjesto obračuna: "_s + text(u"rc_19") + u", dana "_s + text(u"rc_18") + u" god."_s);

    ReportSection& settlement = r.sections.last();
    for (qsizetype i = 0; i < std::ssize(kTables); ++i) {
        const SheetTable& table = kTables[i];
        const GridTable& sheet = form.table(expenseKindSpec(table.sheet).sheetName());
        // The pipeline gets the sheet's address, so the report reads the form's table as it stands
        // when the pages are laid out.
        m_pipelines[i]->attach(&sheet);
        // A table is shown only when cell (0, 1) of its sheet holds text; an empty first row hides
        // the whole group.
        settlement.groups[i].visible = !sheet.cell(0, 1).isEmpty();
        r.setValue(totalValue(table), amount(form, QString::fromUtf16(table.totalField)));
    }

    r.setValue(u"pp_svk_trs"_s, amount(form, u"nl_23"));
    r.setValue(u"pp_svk_akn"_s, amount(form, u"nl_12"));
    // rc_16 above zero gives a payout and otherwise rc_17 above zero a refund; when both are zero
    // or less, the neutral caption shows rc_16's amount, for example 0.
    if (form.value(u"rc_16") > 0) {
        r.setValue(u"pp_ostaje"_s, u"Ostaje za isplatu"_s);
        r.setValue(u"pp_ostaje_iznos"_s, amount(form, u"rc_16"));
    } else if (form.value(u"rc_17") > 0) {
        r.setValue(u"pp_ostaje"_s, u"Ostaje za povrat"_s);
        r.setValue(u"pp_ostaje_iznos"_s, amount(form, u"rc_17"));
    } else {
        r.setValue(u"pp_ostaje"_s, u"Ostaje za isplatu/povrat"_s);
        r.setValue(u"pp_ostaje_iznos"_s, amount(form, u"rc_16"));
    }
    return r;
}

} // namespace selvana
