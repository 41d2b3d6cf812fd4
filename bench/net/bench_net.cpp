// Times the two parsers of downloaded pages, each beside reading the same bytes from a file
// in the same run: a rate list of 10,000 lines rebuilt into the currencies list (parse,
// table rebuilt through "HNB"'s own rebuild, saved), and a 2 MB route planner page.

#include "BenchRun.h"
#include "BookGenerator.h"
#include "net/ExchangeRatePage.h"
#include "net/PlannerPage.h"
#include "net/RateList.h"
#include "net/RouteLookup.h"
#include "storage/GridTable.h"
#include "storage/SafeSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace selvana;
using bench::medianMs;

namespace {

// Lines as the bank writes them, each currency code different (AAA, AAB, ...), rates from
// below 1 to over 10, and every tenth quoted for 100 units.
QByteArray rateList(int lines)
{
    QByteArray list = "147300720133107201310000\r\n";
    for (int i = 0; i < lines; ++i) {
        const char letters[] = {char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
        const QByteArray code(letters, 3);
        const QByteArray rate = QByteArray::number(0.5 + i % 997 * 0.013, 'f', 6).replace('.', ',');
        list += QByteArray::number(100 + i % 900) + code + (i % 10 ? "001" : "100") +
                rate.rightJustified(15, ' ') + rate.rightJustified(15, ' ') + rate.rightJustified(15, ' ') + "\r\n";
    }
    return list;
}

QByteArray plannerPage(qsizetype size)
{
    QByteArray page = "<!DOCTYPE html><html><head><title>Planer</title></head><body><div id=map>";
    int row = 0;
    while (page.size() < size) {
        page += "<div class=\"segment\"><span class=\"road\">A1 dionica " + QByteArray::number(row++) +
                "</span><a href=\"#s\">detalji</a><p>Skrenite desno prema izlazu, zatim nastavite "
                "ravno 12,5 km.</p></div>\n";
    }
    page += "</div><table><tr><td class=route_length>409.5</td><td class=route_duration>4 h 12 min</td>"
            "<td class=route_price>312.40</td><td class=toll_price>198.00</td></tr></table>"
            "<div class=gas_price><select><option value=9,86>a</option></select></div></body></html>";
    return page;
}

double readFileMs(const QString& path)
{
    return medianMs(9, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
            qFatal("read failed");
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qtApp(argc, argv);
    QTemporaryDir dir;
    bench::BenchRun run(dir.path());
    MainWindowModel& w = run.app.main();

    // The 26^3 codes of three letters bound how many different currencies a list can hold.
    constexpr int kLines = 10000;
    const QByteArray list = rateList(kLines);
    ExchangeRatePage& rates = w.exchangeRates();
    if (!SafeSave::write(rates.rateFile(), list))
        qFatal("cannot write the rate list");
    const double readList = readFileMs(rates.rateFile());
    const double parse = medianMs(9, [&] { RateList::parse(list, RateList::Selling); });
    const double rebuild = medianMs(9, [&] { rates.UcitajTecajnu(); });
    // (One generated code is "HRK", which the list leaves to its own last row.)
    const GridTable& currencies = w.table(u"sg_valute");
    if (currencies.rowCount() != kLines || currencies.cell(0, kLines - 1) != u"HRK")
        qFatal("the currencies list was not rebuilt: %d rows", currencies.rowCount());

    const QByteArray page = plannerPage(2 << 20);
    const QString pagePath = dir.path() + u"/planer.html"_s;
    if (!SafeSave::write(pagePath, page))
        qFatal("cannot write the page");
    const double readPage = readFileMs(pagePath);
    const double parsePage = medianMs(9, [&] {
        if (RouteLookup::read(PlannerPage(page)).length != u"409,5")
            qFatal("page misread");
    });

    std::printf("rate list of %d lines (%.2f MB)\n", kLines, double(list.size()) / 1e6);
    std::printf("  parse: %.1f ms; rebuild of the currencies list with its save: %.1f ms "
                "(reading the file %.2f ms)\n", parse, rebuild, readList);
    std::printf("planner page of %.2f MB\n", double(page.size()) / 1e6);
    std::printf("  parse and read the route: %.1f ms (reading the file %.2f ms)\n", parsePage, readPage);
    return 0;
}
