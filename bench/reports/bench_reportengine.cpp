// Lays out and writes a list of 10,000 orders, nine columns a row, and reports each median
// beside a baseline from the same run, turn about: measuring every cell once with bare
// QFontMetricsF, and writing the same texts straight to a QPdfWriter. The first layout of the
// process (fonts not yet loaded) is reported apart. An argument names a file to keep the
// written PDF in, to look at it.

#include "reports/ReportDataSource.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPainter.h"
#include "reports/TextMeasurer.h"

#include "Checks.h"
#include "Summary.h"
#include "Timing.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::bench;

namespace {

// Rows of generated orders fed to the layout and to both baselines.
constexpr int rowCount = 10000;

// One table column. left and width are in millimetres, the unit writeBarePdf scales from. wrap
// lets long names and places break over several lines.
struct Column {
    const char16_t* title;
    qreal left;
    qreal width;
    Qt::Alignment alignment;
    bool wrap;
};

// Nine columns, matched by position to the fields p_izv_0 through p_izv_8 in makeReport.
constexpr Column columns[] = {
    {u"Broj naloga", 4.5, 13.8, Qt::AlignRight, false},
    {u"Naziv djelatnika", 19.8, 49.5, Qt::AlignLeft, true},
    {u"Datum odlaska", 69.9, 16.9, Qt::AlignHCenter, false},
    {u"Datum povratka", 87.0, 16.9, Qt::AlignHCenter, false},
    {u"Mjesto putovanja", 105.3, 18.3, Qt::AlignLeft, true},
    {u"Trošak za dnevnice", 124.1, 16.9, Qt::AlignRight, false},
    {u"Trošak za prijevoz", 141.8, 16.9, Qt::AlignRight, false},
    {u"Ostali trošak", 159.5, 16.9, Qt::AlignRight, false},
    {u"Ukupni trošak", 177.8, 15.9, Qt::AlignRight, false},
};
// Eight x positions for the vertical rules between the nine columns, each just left of a column's
// start; for example 19.1 before 19.8.
constexpr qreal rules[] = {19.1, 69.6, 86.8, 104.5, 123.8, 141.3, 159.0, 177.0};

// Sets only the size and the bold flag; every other field keeps its default.
ReportFont font(qreal size, bool bold = false)
{
    ReportFont result;
    result.pointSize = size;
    result.bold = bold;
    return result;
}

// Formats cents with a decimal comma: 12345 gives "123" + "," + "45" = "123,45", and 5 gives
// "0,05".
QString amount(int cents)
{
    return QString::number(cents / 100) + u',' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
}

// Deterministic rows, including long names and places that force wrapping. For i = 3: date
// "04.04.2013", per diem 111 → "1,11", transport 159 → "1,59", other empty because 3 % 3 == 0,
// total "2,70".
TableDataSource makeOrders()
{
    static const QStringList names = {u"Ana Horvat"_s, u"Ivan Kovačević"_s, u"Marija Babić-Novak"_s,
                                      u"Josip Marić"_s, u"Katarina Jurić, dipl. oec., voditeljica nabave"_s};
    static const QStringList places = {
        u"Zagreb"_s, u"Split"_s, u"Osijek"_s, u"Slavonski Brod"_s, u"Beograd - Novi Sad - Subotica"_s,
        u"Rijeka"_s};
    // Field names p_izv_0 to p_izv_8, which the detail text boxes refer to as placeholders.
    QStringList fields;
    for (int i = 0; i < 9; ++i)
        fields.append(u"p_izv_%1"_s.arg(i));
    TableDataSource data(fields, {});
    for (int i = 0; i < rowCount; ++i) {
        const int day = i % 28 + 1;
        const QString date = u"%1.%2.2013"_s.arg(day, 2, 10, QChar(u'0')).arg(i % 12 + 1, 2, 10, QChar(u'0'));
        const int perDiem = (i * 37) % 90000;
        const int transport = (i * 53) % 150000;
        const int other = i % 3 == 0 ? 0 : (i * 11) % 20000;
        data.addRow({QString::number(i + 1), names.at(i % names.size()), date, date,
                     places.at(i % places.size()), amount(perDiem), amount(transport),
                     other ? amount(other) : QString(), amount(perDiem + transport + other)});
    }
    return data;
}

// Lays out one section on an A4-wide page: a title block, column heads, one detail band per row, a
// summary and a page footer.
Report makeReport(const ReportDataSource& data)
{
    Report report;
    report.margins = {6, 6, 6, 6};
    ReportSection section;
    section.title.height = 42;
    section.title.items = {
        ReportItem::textBox({4.5, 0, 189.2, 7}, u"{naziv}"_s, font(16, true), Qt::AlignHCenter, true),
        ReportItem::textBox({4.5, 7, 189.2, 5}, u"{adresa}"_s, font(10), Qt::AlignHCenter, true),
        ReportItem::textBox({4.5, 38, 189.2, 5}, u"{naslov}"_s, font(12, true), Qt::AlignHCenter),
    };
    ReportGroup table;
    table.data = &data;
    // These heights must stay in step with the items below. The head's lines at 0 and 8 and its
    // rules of height 8 match height 8; the detail's bottom line and rules at 5.4 match height
    // 5.4.
    table.columnHeads.height = 8;
    table.detail.height = 5.4;
    table.columnHeads.items.append(ReportItem::line({4.5, 0}, {193.7, 0}));
    table.columnHeads.items.append(ReportItem::line({4.5, 8}, {193.7, 8}));
    for (const Column& column : columns) {
        table.columnHeads.items.append(ReportItem::textBox({column.left, 0.3, column.width, 7.5},
                                                           QString::fromUtf16(column.title), font(8, true),
                                                           Qt::AlignHCenter | Qt::AlignVCenter, true));
    }
    // Incremented per column, so detail box i reads field p_izv_i.
    int index = 0;
    for (const Column& column : columns) {
        table.detail.items.append(ReportItem::textBox({column.left, 0.2, column.width, 3.6},
                                                      u"{p_izv_%1}"_s.arg(index++), font(8),
                                                      column.alignment | Qt::AlignTop, column.wrap));
    }
    for (const qreal x : rules) {
        table.columnHeads.items.append(ReportItem::columnRule(x, 8));
        table.detail.items.append(ReportItem::columnRule(x, 5.4));
    }
    table.detail.items.append(ReportItem::line({4.5, 5.4}, {193.7, 5.4}, 0.1));
    section.groups = {table};
    // The total is a fixed text set below, not a sum of the rows.
    section.summary.height = 20;
    section.summary.items = {
        ReportItem::textBox({4.5, 2, 50, 4}, u"Sveukupni troškovi:"_s, font(8, true)),
        ReportItem::textBox({54.5, 2, 24.6, 4}, u"{ukupno}"_s, font(8, true), Qt::AlignRight)};
    section.pageFooter.height = 6;
    section.pageFooter.items = {
        ReportItem::textBox({4.5, 1, 14.3, 4}, u"{datum}"_s, font(8, true), Qt::AlignRight),
        ReportItem::textBox({20, 1, 30, 4}, u"{page}/{pages}"_s, font(8, true))};
    report.sections = {section};
    // Fills the {naziv}, {adresa}, {naslov}, {ukupno} and {datum} placeholders used in the title,
    // summary and footer.
    report.setValue(u"naziv"_s, u"Poduzeće za usluge d.o.o."_s);
    report.setValue(u"adresa"_s, u"Ilica 1; 10000 Zagreb"_s);
    report.setValue(u"naslov"_s, u"Popis putnih naloga za 2013. godinu"_s);
    report.setValue(u"ukupno"_s, u"123.456.789,00"_s);
    report.setValue(u"datum"_s, u"24.01.2013."_s);
    return report;
}

// Layout baseline: measures all 90,000 cells (9 columns × 10,000 rows) with plain font metrics.
// The sum is returned so the work can be checked as done.
qreal measureEveryCell(const ReportDataSource& data)
{
    // A 1×1 image set to 1200 dots per inch, that is 1200 / 0.0254 ≈ 47,244 dots per metre, serves
    // only as the device whose resolution the metrics use.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    const QFontMetricsF metrics(TextMeasurer::qFont(font(8)), &device);
    qreal sum = 0;
    for (int row = 0; row < data.rowCount(); ++row) {
        for (int i = 0; i < 9; ++i)
            sum += metrics.horizontalAdvance(data.value(row, u"p_izv_%1"_s.arg(i)));
    }
    return sum;
}

// PDF baseline: draws every laid-out item in one font with no alignment or wrapping. Text is
// placed at the bottom-left of its rectangle, and lines run from the top-left corner to the
// bottom-right.
void writeBarePdf(const QList<LaidOutPage>& pages, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(TextMeasurer::qFont(font(8)));
    // Converts millimetres to device units. At a resolution of 1200, 10 mm becomes about 472.
    const qreal scale = writer.resolution() / 25.4;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const LaidOutItem& item : pages.at(i).items) {
            if (item.kind == ReportItemKind::Text)
                painter.drawText(QPointF(item.rect.left() * scale, item.rect.bottom() * scale), item.text);
            else
                painter.drawLine(QLineF(item.rect.topLeft() * scale, item.rect.bottomRight() * scale));
        }
    }
    painter.end();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application is needed for fonts and painting; the offscreen platform is set above.
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const TableDataSource data = makeOrders();
    const Report report = makeReport(data);

    ReportEngine engine;
    QList<LaidOutPage> pages;
    // The first layout of the process, while fonts are not yet loaded, is kept apart from the
    // median.
    const double cold = onceMs([&] { pages = engine.layout(report); });
    qreal measured = 0;
    // Pages are cleared before each run, so the check sees each run's own result.
    const Pair layout = medianPair(
        5, [&] { pages = engine.layout(report); }, [&] { measured = measureEveryCell(data); },
        [&] { pages.clear(); }, [&] { require(pages.size() > 1, "nothing laid out"); });
    // Checked once after all runs, so the baseline cannot pass by measuring nothing.
    require(measured > 0, "nothing measured");
    qsizetype items = 0;
    for (const LaidOutPage& page : pages)
        items += page.items.size();

    // Only the engine's PDF goes to the named file; the baseline always writes inside the
    // temporary folder.
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(u"bench.pdf"_s);
    const Pair pdf = medianPair(
        3, [&] { ReportPainter::writePdf(path, pages, u"Popis putnih naloga"_s); },
        [&] { writeBarePdf(pages, dir.filePath(u"baseline.pdf"_s)); }, [&] { QFile::remove(path); },
        [&] { require(QFileInfo(path).size() > 0, "no PDF written"); });

    std::printf("rows %d, pages %lld, placed items %lld, PDF %.1f MB\n", rowCount, qlonglong(pages.size()),
                qlonglong(items), double(QFileInfo(path).size()) / 1e6);
    // Pages per second from milliseconds; for example, 200 pages in 400 ms give 500.
    const auto perSecond = [&pages](double ms) {
        return u"(%1 pages/s)"_s.arg(pages.size() * 1000.0 / ms, 0, 'f', 0);
    };
    reportFigure(u"Report engine: 10,000 rows laid out, cold (first in the run)"_s,
                 QString::number(cold, 'f', 1) + u" ms "_s + perSecond(cold));
    reportBeside(u"Report engine: 10,000 rows laid out again"_s, layout.action, u"measure every cell once"_s,
                 layout.baseline, perSecond(layout.action));
    reportBeside(u"Report engine: written as PDF"_s, pdf.action, u"bare QPdfWriter"_s, pdf.baseline,
                 perSecond(pdf.action));
    return 0;
}
