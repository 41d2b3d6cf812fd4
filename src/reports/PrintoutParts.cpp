/*
 * Implements the helpers shared by printouts: the font builder, the letterhead values and their
 * boxes, number and line-break formatting, column heads, fields and rules built from Column
 * tables, GridPipeline, which serves a table's rows to the engine, and withHomeCurrency, which
 * rewrites captions. setLetterhead writes the report values that the boxes from addLetterhead
 * reference as {pp_...}, so a printout needs both. The column helpers place boxes by each column's
 * left edge and width, shrunk by padding on both sides.
 */
#include "reports/PrintoutParts.h"

#include "base/TextForms.h"
#include "expenses/HomeCurrency.h"
#include "forms/Form.h"
#include "storage/GridTable.h"

using namespace Qt::StringLiterals;

namespace selvana::printout {

namespace {

// One letterhead line: the report value it prints and its font size and weight.
struct LetterheadLine {
    const char16_t* value;
    qreal pointSize;
    bool bold;
};

constexpr LetterheadLine kLetterhead[] = {
    {u"pp_ed_sb_naziv", 16, true}, {u"pp_adresa", 10, false},    {u"pp_kontakt", 10, false},
    {u"pp_internet", 10, false},   {u"pp_ed_sb_oib", 10, false},
};

} // namespace

ReportFont font(qreal pointSize, bool bold, bool underline)
{
    ReportFont result;
    result.pointSize = pointSize;
    result.bold = bold;
    result.underline = underline;
    return result;
}

void setLetterhead(Report& report, const Form& form)
{
    // The form overload reads each field's text through the callback overload, so both produce the
    // same values.
    setLetterhead(report, [&form](QStringView name) { return form.text(name); });
}

void setLetterhead(Report& report, const std::function<QString(QStringView)>& field)
{
    report.setValue(u"pp_ed_sb_naziv"_s, field(u"ed_sb_naziv"));
    // Street, then post code and place, e.g. "Ilica 5; 10000 Zagreb". The separators print even
    // when fields are empty.
    report.setValue(u"pp_adresa"_s,
                    field(u"ed_sb_adresa") + u"; "_s + field(u"ed_sb_pbr") + u' ' + field(u"ed_sb_mjesto"));
    report.setValue(u"pp_kontakt"_s,
                    u"tel.: "_s + field(u"ed_sb_tel") + u"; "_s + u"fax: "_s + field(u"ed_sb_fax"));
    report.setValue(u"pp_internet"_s, u"Internet: "_s + field(u"ed_sb_internet"));
    report.setValue(u"pp_ed_sb_oib"_s, u"OIB: "_s + field(u"ed_sb_oib"));
}

void addLetterhead(ReportBand& band, qreal left, qreal width, Qt::Alignment alignment)
{
    qreal top = 0;
    for (const LetterheadLine& line : kLetterhead) {
        const ReportFont lineFont = font(line.pointSize, line.bold);
        // One line of the font high; the engine grows it when the text wraps.
        const qreal height = lineHeight(line.pointSize);
        // Boxes are top-aligned, so a line that wraps grows downward and the engine moves the
        // lines below it.
        band.items.append(ReportItem::textBox({left, top, width, height},
                                              u'{' + QString::fromUtf16(line.value) + u'}', lineFont,
                                              alignment | Qt::AlignTop, true));
        top += height;
    }
}

QString plainNumber(const Form& form, QStringView name)
{
    const double value = form.value(name);
    // Only an exact zero gives the empty text; every other value goes through formatShortest.
    return value == 0.0 ? QString() : TextForms::formatShortest(value);
}

QString lines(const QString& text)
{
    QString result = text;
    // CRLF is handled before lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    result.replace(u"\r\n"_s, u"\n"_s);
    result.replace(u'\r', u'\n');
    return result;
}

void addColumnHeads(ReportBand& band, std::span<const Column> columns, const ReportFont& font, qreal top,
                    qreal padding, bool centred)
{
    for (const Column& column : columns) {
        const Qt::Alignment horizontal = centred ? Qt::AlignHCenter : column.alignment;
        // With padding 0.3 the first column, 13.8 wide at 4.5, gets a box 13.2 wide at 4.8, two
        // lines of the font high.
        band.items.append(ReportItem::textBox(
            {column.left + padding, top, column.width - 2 * padding, 2 * lineHeight(font.pointSize)},
            QString::fromUtf16(column.head), font, horizontal | Qt::AlignVCenter, true));
    }
}

void addColumnFields(ReportBand& band, std::span<const Column> columns, const ReportFont& font, qreal top,
                     qreal padding)
{
    for (const Column& column : columns) {
        ReportItem item = ReportItem::textBox(
            {column.left + padding, top, column.width - 2 * padding, lineHeight(font.pointSize)},
            u'{' + QString::fromUtf16(column.field) + u'}', font, column.alignment | Qt::AlignTop,
            column.wraps);
        // Wrapping columns grow the row; only the others shrink their font to fit.
        item.shrinkToFit = !column.wraps;
        band.items.append(item);
    }
}

void addRules(ReportBand& band, std::span<const qreal> xs)
{
    // Each rule takes the band's height as it is now, so the height must be set before this is
    // called.
    for (const qreal x : xs)
        band.items.append(ReportItem::columnRule(x, band.height));
}

void addLine(ReportBand& band, qreal left, qreal right, qreal y)
{
    band.items.append(ReportItem::line({left, y}, {right, y}));
}

// The prefix is upper-cased once, so fieldIndex can compare it with any spelling of a name.
GridPipeline::GridPipeline(const QString& prefix, int fieldCount, bool numbered)
    : m_prefix(prefix.toUpper()), m_fieldCount(fieldCount), m_numbered(numbered)
{}

int GridPipeline::rowCount() const
{
    // Row 0 is the title row: a table with only that row, or no table at all, gives no records.
    return m_table ? std::max(0, m_table->rowCount() - 1) : 0;
}

// With prefix "P_IZV_" and nine fields, "p_izv_3" gives 3. "P_IZV_03" reads as 3, but 3 prints as
// "3", not "03", so it gives -1, and "p_izv_9" gives -1 because it is out of range.
int GridPipeline::fieldIndex(const QString& fieldName) const
{
    const QString name = fieldName.toUpper();
    if (!name.startsWith(m_prefix))
        return -1;
    const QString number = name.mid(m_prefix.size());
    bool ok = false;
    const int k = number.toInt(&ok);
    // "P_AKN_01" or "P_AKN_+1" are other names, not field 1.
    return ok && k >= 0 && k < m_fieldCount && QString::number(k) == number ? k : -1;
}

QString GridPipeline::value(int row, const QString& fieldName) const
{
    const int k = fieldIndex(fieldName);
    if (!m_table || k < 0)
        return {};
    // Record i is table row i + 1, skipping the title row.
    const QString cell = m_table->cell(k, row + 1);
    if (k == 0 && m_numbered)
        return cell.isEmpty() ? QString() : cell + u'.';
    return cell;
}

Report withHomeCurrency(const Report& layout, const HomeCurrency& currency)
{
    // The layout is copied, so the caller's layout keeps its bracketed captions.
    Report report = layout;
    const auto fill = [&currency](ReportBand& band) {
        // Only text items containing '[' are passed to caption; items of every kind of band in
        // each section and group are checked.
        for (ReportItem& item : band.items)
            if (item.kind == ReportItemKind::Text && item.text.contains(u'['))
                item.text = currency.caption(item.text);
    };
    for (ReportSection& section : report.sections) {
        for (ReportBand* band : {&section.title, &section.pageHeader, &section.pageFooter, &section.summary})
            fill(*band);
        for (ReportGroup& group : section.groups)
            for (ReportBand* band :
                 {&group.caption, &group.columnHeads, &group.detail, &group.summary, &group.pageEnd})
                fill(*band);
    }
    return report;
}

} // namespace selvana::printout
