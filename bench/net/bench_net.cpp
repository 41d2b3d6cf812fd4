// Times the two parsers of downloaded pages, each beside the raw work of the same bytes in
// the same run: a rate list of 10,000 lines parsed (beside read + decode + line split) and
// rebuilt into the currencies list through "HNB"'s own rebuild (beside the same read and
// encode + write + fsync + rename of the list it saves), and a 2 MB route planner page parsed
// and read (beside read + decode + line split). Every timed action is checked afterwards.

#include "Baselines.h"
#include "BenchRun.h"
#include "BookGenerator.h"
#include "Checks.h"
#include "Summary.h"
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
using namespace selvana::bench;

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
                rate.rightJustified(15, ' ') + rate.rightJustified(15, ' ') + rate.rightJustified(15, ' ') +
                "\r\n";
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

constexpr int kRuns = 9;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qtApp(argc, argv);
    QTemporaryDir dir;
    BenchRun run(dir.path());
    MainWindowModel& w = run.app.main();
    const int messages = run.messages();

    // The 26^3 codes of three letters bound how many different currencies a list can hold.
    constexpr int kLines = 10000;
    const QByteArray list = rateList(kLines);
    ExchangeRatePage& rates = w.exchangeRates();
    if (!SafeSave::write(rates.rateFile(), list))
        qFatal("cannot write the rate list");
    const auto readList = [&] { readDecodeSplit({rates.rateFile()}); };
    qsizetype parsed = 0;
    const Pair parse = medianPair(
        kRuns, [&] { parsed = RateList::parse(list, RateList::Selling).size(); }, readList, {},
        [&] { require(parsed >= kLines, "the rate list was not read"); });

    // (One generated code is "HRK", which the list leaves to its own last row.)
    GridTable& currencies = w.table(u"sg_valute");
    const QString currenciesFile = run.app.folders().dataFolder() + u"valute.txt"_s;
    rates.UcitajTecajnu();
    const QList<QString> currenciesText = readDecodeSplit({currenciesFile});
    const Pair rebuild = medianPair(
        kRuns, [&] { rates.UcitajTecajnu(); },
        [&] {
            readList();
            encodeWriteSyncRename(currenciesText, {dir.path() + u"/raw_valute.txt"_s});
        },
        // A mark the rebuild must replace; the list keeps its size, as between two downloads.
        [&] { currencies.setCell(0, 0, u"XXX"_s); },
        [&] {
            require(run.messages() == messages, "the program showed a message");
            require(currencies.rowCount() == kLines && currencies.cell(0, 0) == u"AAA" &&
                        currencies.cell(0, kLines - 1) == u"HRK",
                    "the currencies list was not rebuilt");
            requireSaved(currencies, currenciesFile);
        });

    const QByteArray page = plannerPage(2 << 20);
    const QString pagePath = dir.path() + u"/planer.html"_s;
    if (!SafeSave::write(pagePath, page))
        qFatal("cannot write the page");
    QString length;
    const Pair parsePage = medianPair(
        kRuns, [&] { length = RouteLookup::read(PlannerPage(page)).length; },
        [&] { readDecodeSplit({pagePath}); }, [&] { length.clear(); },
        [&] { require(length == u"409,5", "the page was misread"); });

    std::printf("rate list of %d lines (%.2f MB), planner page of %.2f MB\n", kLines,
                double(list.size()) / 1e6, double(page.size()) / 1e6);
    const QString read = u"read + decode + split"_s;
    reportAbsolute(u"Rate list of 10,000 lines, parse"_s, parse.action, 20, read, parse.baseline);
    reportAbsolute(u"Rate list of 10,000 lines, currencies list rebuilt and saved"_s, rebuild.action, 20,
                   read + u", encode + write + fsync + rename"_s, rebuild.baseline);
    reportAbsolute(u"Planner page of 2 MB, parse and read the route"_s, parsePage.action, 20, read,
                   parsePage.baseline);
    return 0;
}
