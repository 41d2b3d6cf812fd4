/*
 * Tests the route lookup against the planner's result page. It covers building the query address,
 * reading length, duration, price, toll, places and fuel markup from a PlannerPage, refusing input
 * that is not an HTML page, parsing the fuel price list with FuelPrices, and full queries through
 * NetRun's loopback server. resultPage and gasPrices build planner markup with traps in it, such
 * as a second route_length element and a place held in a div instead of an input. The query tests
 * record each outcome through a callback, wait for it with QTRY, then check the messages, the
 * reading and the exact requests the server got.
 */
#include "ErrorText.h"
#include "NetRun.h"
#include "TimeLimit.h"
#include "base/TextForms.h"
#include "net/PlannerPage.h"
#include "net/RouteLookup.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::test;
using Answer = LoopbackServer::Answer;

namespace {

// Eight option prices in page order. The ninth kind's price comes from the actual_gas_price span,
// so a full list has nine entries.
const QStringList kPrices = {u"9,86"_s, u"10,12"_s, u"10,55"_s, u"9,71"_s,
                             u"9,98"_s, u"5,49"_s,  u"5,59"_s,  u"7,20"_s};

// The planner's fuel markup: one option per price, then the price of the ninth kind.
QByteArray gasPrices(const QStringList& options, const QByteArray& actual = "<span class=price>4,99</span>")
{
    QByteArray html = "<div class=gas_price><select name=g>";
    for (const QString& p : options)
        html += "<option value=" + p.toLatin1() + ">gorivo</option>";
    // The second gas_price div holds the ninth price, and innersByClass joins both divs for
    // reading.
    html += "</select></div><div class=\"gas_price\"><span class=actual_gas_price>Plin " + actual +
            "</span></div>";
    return html;
}

// The default arguments give a complete page. An empty toll or empty fuel markup leaves that part
// out, which missingTollEndsInError and fuelPageWhenTheResultHasNone rely on.
QByteArray resultPage(const QByteArray& toll = "<span class=toll_price>1.234.5</span>",
                      const QByteArray& fuel = gasPrices(kPrices))
{
    return "<!DOCTYPE html><html><head><title>Planer</title></head><body>"
           "<form><input id=fast_route_from value=\"Zagreb (Dubrava)\"><div "
           "id=fast_route_to>Split</div></form>"
           "<div class=\"route_length extra\">999</div>"
           "<table><tr><td class=ROUTE_LENGTH> 409.5 </td><td class=route_length>1</td>"
           "<td class=route_duration>4 h <b>12</b> min</td><td class=route_price>312.40</td></tr></table>" +
           toll + fuel + "</body></html>";
}

} // namespace

class RouteTest : public QObject {
    Q_OBJECT
private slots:
    void queryAddressEncodesPlaceNames();
    void readsTheResultPage();
    void refusesWhatIsNoPage_data();
    void refusesWhatIsNoPage();
    void fuelPrices_data();
    void fuelPrices();
    void pricesAreTakenOncePerRun();
    void fuelCostAndTransfers();
    void queryAgainstThePlanner();
    void missingTollEndsInError();
    void fuelPageWhenTheResultHasNone_data();
    void fuelPageWhenTheResultHasNone();
};

void RouteTest::queryAddressEncodesPlaceNames()
{
    QCOMPARE(RouteLookup::queryAddress(u"http://p/"_s, u"Zagreb"_s, u"Split"_s),
             u"http://p/?o=qr&p1=Zagreb&p2=Split"_s);
    // Each place is percent-encoded as UTF-8, so an & or = in a name cannot add a parameter: Č
    // becomes %C4%8C and &p2=X#1 becomes %26p2%3DX%231.
    QCOMPARE(RouteLookup::queryAddress(u"http://p/"_s, u"Slavonski Brod"_s, u"Čakovec&p2=X#1"_s),
             u"http://p/?o=qr&p1=Slavonski%20Brod&p2=%C4%8Cakovec%26p2%3DX%231"_s);
}

void RouteTest::readsTheResultPage()
{
    const RouteReading r = RouteLookup::read(PlannerPage(resultPage()));
    QCOMPARE(r.length, u"409,5"_s); // class case aside; the whole attribute must match
    QCOMPARE(TextForms::parseNumber(r.length), 409.5);
    QCOMPARE(r.duration, u"4 h <b>12</b> min"_s); // the planner's markup unchanged
    QCOMPARE(r.price, u"312,40"_s);
    QCOMPARE(r.toll, u"1,234.5"_s); // only the first dot
    QVERIFY(r.fuelMarkup.contains(u"actual_gas_price"_s));
    QCOMPARE(r.from, u"Zagreb (Dubrava)"_s);
    QCOMPARE(r.to, QString());                                    // not an input box
    QCOMPARE(RouteLookup::cleanNumber(u" 12.5 "_s), u" 12,5 "_s); // only the length is trimmed

    // Markup that is already text (a web view's document): the charset it declares is past.
    const QString shown = u"<html><head><meta charset=windows-1250></head><body>"
                          u"<input id=fast_route_from value=\"Čakovec\"></body></html>"_s;
    QCOMPARE(RouteLookup::readShown(shown).from, u"Čakovec"_s);
}

void RouteTest::refusesWhatIsNoPage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << u"Invalid HTML document"_s;
    QTest::newRow("text") << QByteArray("409.5 km") << u"Invalid HTML document"_s;
    QTest::newRow("binary") << QByteArray("\x00\x01\x02", 3) << u"Invalid HTML document"_s;
    QTest::newRow("no body") << QByteArray("<html><head><title>x</title></head></html>")
                             << u"Can't find <body> element"_s;
}

void RouteTest::refusesWhatIsNoPage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // errorText runs the page construction and yields its error text. Empty, plain-text and binary
    // input fail as no HTML document, while a parsed page without a body fails at the body lookup.
    QCOMPARE(errorText([&] { PlannerPage page(bytes); }), error);
}

void RouteTest::fuelPrices_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("notSet");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("usable");

    QTest::newRow("eight options and a price") << gasPrices(kPrices) << true << false << 9 << true;
    // Nine options plus the span make ten entries. The reading still succeeds, but a list that
    // does not have nine entries is not usable.
    QTest::newRow("ten entries") << gasPrices(kPrices + QStringList{u"1,11"_s}) << true << false << 10
                                 << false;
    // An option without a comma makes the whole reading fail and leaves no prices at all.
    QTest::newRow("malformed option") << gasPrices({u"9,86"_s, u"123"_s}) << false << false << 0 << false;
    // The span holds no number: the eight options are kept, the reading reports the prices as not
    // set, and the list is not usable.
    QTest::newRow("price marker without price")
        << gasPrices(kPrices, "<b>?</b>") << true << true << 8 << false;
    // Markers far into a piece and hundreds of pieces: no small limits.
    QByteArray far = gasPrices(kPrices, QByteArray(300, ' ') + "<span class=price>4,99</span>");
    for (int i = 0; i < 300; ++i)
        far += "<input value=x>";
    QTest::newRow("far markers, many pieces") << far << true << false << 9 << true;
}

void RouteTest::fuelPrices()
{
    QFETCH(QByteArray, markup);
    QFETCH(bool, ok);
    QFETCH(bool, notSet);
    QFETCH(int, count);
    QFETCH(bool, usable);

    // Through the parser, as the page gives it (quoted attributes, lower-case tags).
    const PlannerPage page(QByteArray("<html><body>" + markup + "</body></html>"));
    FuelPrices prices;
    // The inner markup of each gas_price element is joined with newlines before reading, so the
    // quoting and tag case come from the parser, not from gasPrices.
    const FuelPrices::Reading reading = prices.CijeneGoriva(page.innersByClass(u"gas_price"_s).join(u'\n'));
    QCOMPARE(reading.ok, ok);
    QCOMPARE(reading.pricesNotSet, notSet);
    QCOMPARE(prices.prices().size(), count);
    QCOMPARE(prices.isUsable(), usable);
    // priceOf(8) is the ninth price, taken from the span. It is empty whenever the list is not
    // usable.
    QCOMPARE(prices.priceOf(8), usable ? u"4,99"_s : QString());
    if (usable)
        QCOMPARE(prices.prices().mid(0, 8), kPrices);
}

void RouteTest::pricesAreTakenOncePerRun()
{
    FuelPrices prices;
    const auto markup = [](const QStringList& options) {
        return PlannerPage(QByteArray("<html><body>" + gasPrices(options) + "</body></html>"))
            .innersByClass(u"gas_price"_s)
            .join(u'\n');
    };
    // Ten entries are no list: the next reading parses again.
    prices.CijeneGoriva(markup(kPrices + QStringList{u"1,11"_s}));
    QVERIFY(!prices.isUsable());
    QVERIFY(prices.CijeneGoriva(markup(kPrices)).ok);
    QVERIFY(prices.isUsable());
    QStringList other = kPrices;
    other[0] = u"1,00"_s;
    // Once a list is usable, a later reading still reports ok but keeps the first prices, so a
    // changed first option of 1,00 leaves priceOf(0) at 9,86.
    QVERIFY(prices.CijeneGoriva(markup(other)).ok);
    QCOMPARE(prices.priceOf(0), u"9,86"_s);
    QCOMPARE(FuelPrices::kinds().size(), 9);
    QCOMPARE(FuelPrices::kinds().first(), u"Eurosuper BS 95"_s);
}

void RouteTest::fuelCostAndTransfers()
{
    // The result equals 6.5 × 400 × 10.00 / 100 = 260, formatted with a decimal comma and two
    // places.
    QCOMPARE(TextForms::formatAmount(RouteLookup::fuelCost(6.5, 400, 10.00)), u"260,00"_s);
    QCOMPARE(RouteLookup::routeName(u"Zagreb"_s, u"Split"_s), u"Zagreb-Split"_s);
    QCOMPARE(RouteLookup::tollKind(u"Zagreb"_s, u"Split"_s), u"cestarina: Zagreb-Split"_s);
}

void RouteTest::queryAgainstThePlanner()
{
    NetRun run;
    run.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Split"_s, resultPage());
    RouteLookup lookup(run.w().network());
    QList<RouteLookup::Outcome> outcomes;
    const auto record = [&](const RouteLookup::Outcome& o) { outcomes << o; };

    lookup.query(u"Zagreb"_s, u"Split"_s, {}, record);
    lookup.query(u"Zagreb"_s, u"Split"_s, {}, record); // during the wait: starts nothing
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, int(timeLimitMs(10000)));
    QVERIFY(outcomes[0].ok);
    // Reading the fuel markup from the result page reports kNewPrices once.
    QCOMPARE(outcomes[0].messages, QStringList{RouteLookup::kNewPrices});
    QCOMPARE(outcomes[0].reading.length, u"409,5"_s);
    QCOMPARE(outcomes[0].page, resultPage());
    // priceOf(3) is the fourth option, 9,71, so the query has also loaded the fuel prices into the
    // lookup.
    QCOMPARE(lookup.priceOf(3), u"9,71"_s);
    QCOMPARE(run.server.requests, QStringList{u"GET /planer?o=qr&p1=Zagreb&p2=Split"_s});
    QCOMPARE(run.server.agents, QList<QByteArray>{"selvana"}); // a download: the executable's name

    // Empty places: the page shown is read, nothing is sent; the message still comes.
    lookup.query(QString(), u"Split"_s, QString::fromUtf8(resultPage()), record);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 2, int(timeLimitMs(10000)));
    QVERIFY(outcomes[1].ok);
    QCOMPARE(outcomes[1].messages, QStringList{RouteLookup::kNewPrices});
    // Nothing shown yet: no result there either (not a complaint about the markup).
    lookup.query(u"Zagreb"_s, QString(), QString(), record);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 3, int(timeLimitMs(10000)));
    QCOMPARE(outcomes[2].messages, (QStringList{RouteLookup::kNotFound, RouteLookup::kError}));
    // Still one request: neither the query with an empty place nor the one with nothing shown went
    // to the server.
    QCOMPARE(run.server.requests.size(), 1);

    // "Preuzmi" takes the places typed on the page.
    QCOMPARE(RouteLookup::readShown(QString::fromUtf8(resultPage())).from, u"Zagreb (Dubrava)"_s);
}

void RouteTest::missingTollEndsInError()
{
    NetRun run;
    // An empty toll leaves the toll span out of the first page, while the second place never gets
    // an answer.
    run.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Nigdje"_s, resultPage(QByteArray()));
    run.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Sporo"_s, Answer{200, {}, Answer::Silent});
    RouteLookup lookup(run.w().network());
    // Lowered so that the Silent answer ends its query as an error well within the wait below.
    lookup.setResultTimeoutMs(300);
    QList<RouteLookup::Outcome> outcomes;
    const auto record = [&](const RouteLookup::Outcome& o) { outcomes << o; };
    for (const QString& to : {u"Nigdje"_s, u"Sporo"_s}) {
        lookup.query(u"Zagreb"_s, to, {}, record);
        // Waiting until the lookup is no longer busy matters here, because a query started during
        // a wait starts nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!lookup.isBusy(), int(timeLimitMs(10000)));
    }
    QCOMPARE(outcomes.size(), 2);
    for (const RouteLookup::Outcome& o : outcomes) {
        QVERIFY(!o.ok);
        QCOMPARE(o.messages, (QStringList{RouteLookup::kNotFound, RouteLookup::kError}));
        // Neither failure leaves usable fuel prices behind, even though the page without a toll
        // still carries the full price markup.
        QVERIFY(!lookup.fuelPrices().isUsable());
    }
}

// A result page without prices: they come from the fuel price page, when it has them.
void RouteTest::fuelPageWhenTheResultHasNone_data()
{
    QTest::addColumn<Answer>("fuelPage");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("fuel page with prices")
        << Answer{200, "<html><body><h1>Cijene</h1>" + gasPrices(kPrices) + "</body></html>"}
        << QStringList{RouteLookup::kNewPrices};
    // No prices anywhere: nothing is said to be new.
    QTest::newRow("fuel page missing") << Answer{404, "x"} << QStringList();
    QTest::newRow("fuel page without prices") << Answer{200, "<html><body>-</body></html>"} << QStringList();
}

void RouteTest::fuelPageWhenTheResultHasNone()
{
    QFETCH(Answer, fuelPage);
    QFETCH(QStringList, messages);

    NetRun run;
    // A toll is given and the fuel markup is empty, so the prices must come from /gorivo as a
    // second request.
    run.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Split"_s,
                      resultPage("<span class=toll_price>12.00</span>", {}));
    run.server.answer(u"/gorivo"_s, fuelPage);
    RouteLookup lookup(run.w().network());
    QList<RouteLookup::Outcome> outcomes;
    lookup.query(u"Zagreb"_s, u"Split"_s, {}, [&](const RouteLookup::Outcome& o) { outcomes << o; });
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, int(timeLimitMs(10000)));
    QVERIFY(outcomes[0].ok);
    QCOMPARE(outcomes[0].reading.toll, u"12,00"_s);
    QCOMPARE(outcomes[0].messages, messages);
    QCOMPARE(run.server.requests, (QStringList{u"GET /planer?o=qr&p1=Zagreb&p2=Split"_s, u"GET /gorivo"_s}));
    // Prices are usable exactly when kNewPrices was reported, and then the ninth price is the
    // span's 4,99.
    QCOMPARE(lookup.fuelPrices().isUsable(), !messages.isEmpty());
    if (lookup.fuelPrices().isUsable())
        QCOMPARE(lookup.priceOf(8), u"4,99"_s);
}

QTEST_GUILESS_MAIN(RouteTest)
#include "tst_route.moc"
