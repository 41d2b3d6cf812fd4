// The "HAK" page of the distances window against a planner on 127.0.0.1: the query fills the
// fields, a click during the wait starts nothing, errors leave the fields as they were, and
// the results go into the main window's entry fields.
#include "DistancesBook.h"
#include "PlannerFixture.h"
#include "TimeLimit.h"
#include "distances/HakPage.h"
#include "net/RouteLookup.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::test;
using Answer = LoopbackServer::Answer;

namespace {

// The distances window of a run with its order shown, its planner at the loopback server.
struct HakBook : DistancesBook {
    explicit HakBook(bool withPlanner = true)
    {
        usePlannerOf(server, tmp, withPlanner);
        start();
        w().click(u"bt_nalog_dodaj_prazan");
    }
    // bt_hak and the wait for lb_wait's "Završio ...".
    void query()
    {
        u().get<Label>(u"lb_wait").setCaption(QString());
        u().click(u"bt_hak");
        QTRY_COMPARE_WITH_TIMEOUT(u().get<Label>(u"lb_wait").caption(), RouteLookup::kFinished,
                                  int(timeLimitMs(10000)));
    }
    QStringList gets() const { return server.requests; }

    LoopbackServer server;
};

} // namespace

class HakPageTest : public QObject {
    Q_OBJECT
private slots:
    void queryFillsTheFieldsAndTransfers();
    void failuresLeaveTheFields();
    void leavingTheDepartureShowsThePage();
    void withoutPlannerThePageIsOff();
    void pageAsTheViewShowsIt();
};

void HakPageTest::queryFillsTheFieldsAndTransfers()
{
    HakBook b;
    auto& u = b.u();
    b.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Split"_s, plannerPage());
    QCOMPARE(u.items(u"cb_goriva"), FuelPrices::kinds());
    QCOMPARE(u.value(u"se_gorivo"), 6.5);
    QVERIFY(u.isEnabled(u"bt_hak"));

    // Before any query there are no prices: the price stays as it was.
    u.setText(u"ce_gorivo_kn_l", u"10"_s);
    u.choose(u"cb_goriva", u"Eurodizel BS"_s);
    QCOMPARE(b.tmp.dialogs.messages, QStringList{RouteLookup::kNoPrices});
    QCOMPARE(u.text(u"ce_gorivo_kn_l"), u"10,00"_s);
    b.tmp.dialogs.messages.clear();

    u.click(u"bt_hak");
    QCOMPARE(u.text(u"lb_wait"), RouteLookup::kWorking);
    QVERIFY(!u.isEnabled(u"bt_hak"));
    // During the wait: the disabled button, and the handler itself, start nothing.
    u.click(u"bt_hak");
    u.hak().bt_hakClick();
    QTRY_COMPARE_WITH_TIMEOUT(u.text(u"lb_wait"), RouteLookup::kFinished, int(timeLimitMs(10000)));
    QVERIFY(u.isEnabled(u"bt_hak"));
    QCOMPARE(b.gets(), QStringList{u"GET /planer?o=qr&p1=Zagreb&p2=Split"_s});
    QCOMPARE(b.tmp.dialogs.messages, QStringList{RouteLookup::kNewPrices});
    QCOMPARE(u.text(u"ce_duljina_puta"), u"409,50"_s);
    QCOMPARE(u.text(u"ed_trajanje_puta"), u"4 h 12 min"_s);
    QCOMPARE(u.text(u"ce_troskovi_puta"), u"312,40"_s);
    QCOMPARE(u.text(u"ce_cestarina"), u"227,00"_s);
    QCOMPARE(u.hak().shownPage(), plannerPage());
    QVERIFY(u.text(u"wb").contains(u"Čvor Lučko"_s)); // decoded as the page says: UTF-8
    // The page of these places is shown: leaving the field does not ask for it again.
    u.leave(u"ed_od_www");
    QCOMPARE(u.text(u"ce_benzin"), u"266,18"_s); // 6,5 l/100 km × 409,5 km × 10 kn/l
    u.choose(u"cb_goriva", u"Eurodizel BS"_s);
    QCOMPARE(u.text(u"ce_gorivo_kn_l"), u"9,71"_s);
    QCOMPARE(u.text(u"ce_benzin"), u"258,46"_s);
    u.setValue(u"se_gorivo", 5);
    QCOMPARE(u.text(u"ce_benzin"), u"198,81"_s);
    u.choose(u"cb_goriva", u"Plin"_s);
    QCOMPARE(u.text(u"ce_gorivo_kn_l"), u"4,99"_s);

    // "Ubaci" twice: the route into the transport entry fields, the toll into other costs.
    u.click(u"Button2");
    u.click(u"Button3");
    QCOMPARE(b.w().text(u"ed_tr_prijevoz_5"), u"409,50"_s);
    QCOMPARE(b.w().text(u"ed_tr_prijevoz_1"), u"Zagreb-Split"_s);
    QCOMPARE(b.w().text(u"ed_tr_ostali_2"), u"227,00"_s);
    QCOMPARE(b.w().text(u"ed_tr_ostali_1"), u"cestarina: Zagreb-Split"_s);

    // "Preuzmi": the shown page again, with the places typed on it; no message.
    u.setText(u"ce_duljina_puta", u"1"_s);
    u.setText(u"ed_do_www"_s, u"Makarska"_s);
    u.click(u"Button4");
    QCOMPARE(u.text(u"ce_duljina_puta"), u"409,50"_s);
    QCOMPARE(u.text(u"ed_od_www"), u"Zagreb (Dubrava)"_s);
    QCOMPARE(u.text(u"ed_do_www"), u"Split"_s);
    QCOMPARE(b.tmp.dialogs.messages.size(), 1);

    // Without a place the shown page is read and nothing is sent; the prices stay as taken.
    u.setText(u"ed_od_www", QString());
    u.setText(u"ce_cestarina", u"0"_s);
    b.query();
    QCOMPARE(u.text(u"ce_cestarina"), u"227,00"_s);
    QCOMPARE(b.gets().size(), 1);
    QCOMPARE(b.tmp.dialogs.messages.last(), RouteLookup::kNewPrices);

    u.click(u"fcButtonGroup5fcShapeBtn1"); // "Po&moć": no manual here, no server to blame
    QVERIFY(b.tmp.dialogs.messages.last().startsWith(u"Ne mogu otvoriti upute ("_s));
}

void HakPageTest::failuresLeaveTheFields()
{
    HakBook b;
    auto& u = b.u();
    b.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Nigdje"_s, plannerPage(QByteArray()));
    b.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Sporo"_s, Answer{200, {}, Answer::Silent});
    b.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Pokvareno"_s, Answer{500, "<html><body>x</body></html>"});
    // A number that is none: no field takes any of the page, not even the good ones.
    b.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Krivo"_s,
                    plannerPage("<span class=toll_price>12.00</span>", "oko 400"));
    u.hak().lookup().setResultTimeoutMs(300);
    u.setText(u"ce_duljina_puta", u"100"_s);
    u.setText(u"ce_cestarina", u"5"_s);

    struct Case {
        QString to;
        QStringList messages;
    };
    const Case cases[] = {
        {u"Nigdje"_s, {RouteLookup::kNotFound, RouteLookup::kError}},
        {u"Sporo"_s, {RouteLookup::kNotFound, RouteLookup::kError}},
        {u"Pokvareno"_s, {u"Planer putovanja nije odgovorio: "_s, RouteLookup::kError}},
        {u"Krivo"_s, {u"'oko 400' is not a valid floating point value"_s, RouteLookup::kNewPrices}},
    };
    for (const Case& c : cases) {
        b.tmp.dialogs.messages.clear();
        u.setText(u"ed_do_www", c.to);
        b.query();
        QVERIFY2(u.isEnabled(u"bt_hak"), qPrintable(c.to));
        QCOMPARE(b.tmp.dialogs.messages.size(), c.messages.size());
        for (int i = 0; i < c.messages.size(); ++i)
            QVERIFY2(b.tmp.dialogs.messages[i].startsWith(c.messages[i]),
                     qPrintable(b.tmp.dialogs.messages[i]));
        QCOMPARE(u.text(u"ce_duljina_puta"), u"100,00"_s);
        QCOMPARE(u.text(u"ce_cestarina"), u"5,00"_s);
        QCOMPARE(u.text(u"ed_trajanje_puta"), QString());
    }
    // The page with the bad number still gave the prices.
    u.choose(u"cb_goriva", u"Eurosuper BS 95"_s);
    QCOMPARE(u.text(u"ce_gorivo_kn_l"), u"9,86"_s);
}

void HakPageTest::leavingTheDepartureShowsThePage()
{
    HakBook b;
    auto& u = b.u();
    b.server.answer(u"/planer?o=qr&p1=Zagreb&p2=Split"_s, plannerPage());
    u.leave(u"ed_od_www");
    QTRY_COMPARE_WITH_TIMEOUT(u.hak().shownPage(), plannerPage(), int(timeLimitMs(10000)));
    QVERIFY(u.text(u"wb").contains(u"Zagreb (Dubrava)"_s));
    QCOMPARE(u.text(u"ce_duljina_puta"), u"0,00"_s); // shown, not read
    u.leave(u"ed_od_www");                           // the same page is not asked for again
    u.setText(u"ed_do_www", QString());
    u.leave(u"ed_od_www"); // a place missing: nothing to ask
    QTest::qWait(50);
    QCOMPARE(b.gets(), QStringList{u"GET /planer?o=qr&p1=Zagreb&p2=Split"_s});
    QCOMPARE(b.tmp.dialogs.messages, QStringList());
}

// HAK/Planer empty: the query and "Preuzmi" are off, and the page says why; nothing is asked
// and nothing complains about markup.
void HakPageTest::withoutPlannerThePageIsOff()
{
    HakBook b(false);
    auto& u = b.u();
    QVERIFY(!u.hak().isPlannerOn());
    for (const char16_t* button : {u"bt_hak", u"Button4"}) {
        QVERIFY(!u.isEnabled(button));
        QVERIFY(u.hint(button).contains(u"HAK/Planer"_s));
        u.click(button);
    }
    QCOMPARE(u.text(u"lb_wait"), HakPage::kPlannerOff);
    u.hak().bt_hakClick();
    u.hak().Button4Click();
    u.leave(u"ed_od_www");
    QTest::qWait(50);
    QCOMPARE(b.tmp.dialogs.messages, QStringList());
    QCOMPARE(b.gets(), QStringList());
    QCOMPARE(u.text(u"lb_wait"), HakPage::kPlannerOff);
}

// A view that runs the planner's page hands over the document as it shows it: "Preuzmi"
// (and "Izračunaj" without both places) read that, not the page the planner first sent.
void HakPageTest::pageAsTheViewShowsIt()
{
    HakBook b;
    auto& u = b.u();
    HakPage& hak = u.hak();
    const QString plainHint = u.hint(u"Button4");
    QVERIFY(!plainHint.contains(u"Upišite"_s)); // the plain view's page takes no typing

    // Nothing shown yet: "Preuzmi" has nothing to take and says nothing.
    u.click(u"Button4");
    QCOMPARE(u.text(u"ce_duljina_puta"), u"0,00"_s);
    QCOMPARE(b.tmp.dialogs.messages, QStringList());

    // As the user left it after searching on the page itself: other places, another route.
    // The document says windows-1250 but is text by now.
    const QString shown = QString::fromUtf8(plannerPage("<span class=toll_price>31.50</span>", "512.5"))
                              .replace(u"charset=utf-8"_s, u"charset=windows-1250"_s)
                              .replace(u"Zagreb (Dubrava)"_s, u"Čakovec"_s);
    QList<HakPage::Answer> asked;
    hak.setShownPageReader([&](HakPage::Answer answer) { asked << answer; });
    QVERIFY(u.hint(u"Button4").contains(u"Upišite mjesta na stranici planera"_s));

    u.click(u"Button4");
    QCOMPARE(asked.size(), 1);
    QVERIFY(!u.isEnabled(u"Button4")); // until the view answers
    u.click(u"Button4");
    QCOMPARE(asked.size(), 1);
    asked.takeFirst()(shown);
    QVERIFY(u.isEnabled(u"Button4"));
    QCOMPARE(u.text(u"ce_duljina_puta"), u"512,50"_s);
    QCOMPARE(u.text(u"ce_cestarina"), u"31,50"_s);
    QCOMPARE(u.text(u"ed_od_www"), u"Čakovec"_s);
    QCOMPARE(u.text(u"ed_do_www"), u"Split"_s);

    // A view gone before it answered: nothing changes.
    u.setText(u"ce_duljina_puta", u"1"_s);
    u.click(u"Button4");
    asked.takeFirst()(QString());
    QVERIFY(u.isEnabled(u"Button4"));
    QCOMPARE(u.text(u"ce_duljina_puta"), u"1,00"_s);

    // "Izračunaj" without a destination reads the page as shown, sending nothing.
    u.setText(u"ed_do_www", QString());
    u.click(u"bt_hak");
    QVERIFY(!u.isEnabled(u"bt_hak"));
    QCOMPARE(asked.size(), 1);
    asked.takeFirst()(shown);
    QTRY_COMPARE_WITH_TIMEOUT(u.text(u"lb_wait"), RouteLookup::kFinished, int(timeLimitMs(10000)));
    QCOMPARE(u.text(u"ce_duljina_puta"), u"512,50"_s);
    QCOMPARE(b.tmp.dialogs.messages, QStringList{RouteLookup::kNewPrices});
    QCOMPARE(b.gets(), QStringList());

    hak.setShownPageReader({});
    QCOMPARE(u.hint(u"Button4"), plainHint);
}

QTEST_GUILESS_MAIN(HakPageTest)
#include "tst_hakpage.moc"
