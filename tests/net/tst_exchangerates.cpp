/*
 * Tests downloading the exchange-rate list through a NetRun program that talks to a loopback
 * server. Most tests register answers at server paths, set dt_valuta, click fcShapeBtn22 and use
 * SETTLE to wait until exchangeRates() is no longer busy. They then check which GETs the server
 * saw, the dialog messages, the sg_valute table, the currency choices and the files valute.txt and
 * tecaj.dat. Other tests run the start-up chores, the --fetch-rates command through
 * runFetchRatesCommand, and an Application whose deployment file cannot be used.
 */
#include "NetRun.h"
#include "TestFiles.h"
#include "TimeLimit.h"
#include "app/FetchRatesCommand.h"
#include "net/ExchangeRatePage.h"
#include "net/VersionCheck.h"
#include "storage/GridTable.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::test;
using Answer = LoopbackServer::Answer;

namespace {

// Reads a stored answer body from the HNB_FIXTURES folder, with the name appended after a slash.
QByteArray fixture(const char* name)
{
    return readFile(QStringLiteral(HNB_FIXTURES "/") + QString::fromLatin1(name));
}

// Answered with status 200, so it fails only because its body is not a rate list.
// fallsBackDayByDay uses it to force the first fallback, and the "error page" failure row expects
// it to be reported as not being a rate list.
const QByteArray kErrorPage =
    "<html><head><title>HNB</title></head><body>\r\nDokument koji ste tražili ne postoji.\r\n</body></html>";

// Gives the path the program requests for a kuna list on one day, with the date written as ddmmyy.
// For example, kunaPath("180313") gives "/hnb/tecajn/f180313.dat".
QString kunaPath(const char* ddmmyy)
{
    return u"/hnb/tecajn/f"_s + QString::fromLatin1(ddmmyy) + u".dat"_s;
}

// Turns a two-column table into one "code=rate" string per row, such as "AUD=5,116868", so that
// whole tables can be compared as lists.
QStringList rows(const GridTable& t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.cell(0, r) + u'=' + t.cell(1, r);
    return out;
}

} // namespace

// Waits until the work started by "HNB" has ended.
#define SETTLE(run) QTRY_VERIFY_WITH_TIMEOUT(!(run).w().exchangeRates().isBusy(), int(timeLimitMs(20000)))

class ExchangeRatesTest : public QObject {
    Q_OBJECT
private slots:
    void fallsBackDayByDay_data();
    void fallsBackDayByDay();
    void refreshReplacesHandAddedCurrencies();
    void failuresLeaveTheListAsItWas_data();
    void failuresLeaveTheListAsItWas();
    void euroDayNeverFallsBackToAKunaList();
    void offlineChangesNothing();
    void oneDownloadAtATime();
    void startUpAsksAndShowsTheVersion();
    void commandLine();
    void deploymentFileThatCannotBeUsedIsReported_data();
    void deploymentFileThatCannotBeUsedIsReported();
};

// Each row gives the chosen day, the one path that serves a real list, that list's bytes, the GETs
// expected in order, and the home currency expected as the last row with rate 1.
void ExchangeRatesTest::fallsBackDayByDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("served");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("home");

    const QByteArray kuna = fixture("f300713.dat");
    QTest::newRow("18.03.2013, none that day")
        << QDate(2013, 3, 18) << kunaPath("170313") << kuna
        << QStringList{kunaPath("180313"), kunaPath("170313")} << u"HRK"_s;
    // The ddmmyy path rolls back across the year, so 010113 is followed by 311212.
    QTest::newRow("1.1.2013 goes back a year")
        << QDate(2013, 1, 1) << kunaPath("311212") << kuna
        << QStringList{kunaPath("010113"), kunaPath("311212")} << u"HRK"_s;
    // The day itself and four earlier days are tried, five paths in all. The failure rows answer
    // the same five paths so that every try fails.
    QTest::newRow("fifth day still tried")
        << QDate(2013, 3, 18) << kunaPath("140313") << kuna
        << QStringList{kunaPath("180313"), kunaPath("170313"), kunaPath("160313"), kunaPath("150313"),
                       kunaPath("140313")}
        << u"HRK"_s;
    // Euro lists are asked for by query with a yyyy-MM-dd date. The 2023-01-05 answer "[]" set up
    // in the test body counts as no list, so 2023-01-04 is fetched next.
    QTest::newRow("euro list") << QDate(2023, 1, 5) << u"/eur?datum-primjene=2023-01-04"_s
                               << fixture("tecajn-eur_2023-01-04.json")
                               << QStringList{u"/eur?datum-primjene=2023-01-05"_s,
                                              u"/eur?datum-primjene=2023-01-04"_s}
                               << u"EUR"_s;
}

void ExchangeRatesTest::fallsBackDayByDay()
{
    QFETCH(QDate, day);
    QFETCH(QString, served);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, asked);
    QFETCH(QString, home);

    NetRun run;
    // Both of these answers are registered for every row. A path a row never reaches is simply not
    // requested, as the exact comparison of gets() shows.
    run.server.answer(kunaPath("180313"), kErrorPage); // the bank's page for a missing list
    run.server.answer(u"/eur?datum-primjene=2023-01-05"_s, QByteArray("[]"));
    run.server.answer(served, list);
    run.w().setDate(u"dt_valuta", day);
    run.w().click(u"fcShapeBtn22");
    SETTLE(run);

    QCOMPARE(run.gets(), asked);
    QCOMPARE(run.tmp.dialogs.messages, QStringList());
    // The connection check names the program's title, a download the executable's file name.
    QCOMPARE(run.server.agents.size(), run.server.requests.size());
    for (int i = 0; i < run.server.requests.size(); ++i)
        QCOMPARE(run.server.agents[i], run.server.requests[i].startsWith(u"HEAD "_s) ? "Selvana" : "selvana");
    QVERIFY(run.server.requests.contains(u"HEAD /ping"_s));
    QCOMPARE(run.w().status(1), u"Tečajna lista preuzeta."_s);
    const GridTable& t = run.w().table(u"sg_valute");
    QCOMPARE(t.cell(0, 0), u"AUD"_s);
    // The home currency comes last with rate 1: "HRK=1" for the kuna rows and "EUR=1" for the euro
    // row.
    QCOMPARE(rows(t).last(), home + u"=1"_s);
    // Every currency choice offers exactly the list's codes, and the file says the same.
    for (const char16_t* choice :
         {u"cb_valute", u"cb_valute_1", u"cb_valute_2", u"cb_valute_3", u"cb_valute_4"}) {
        QStringList shown = run.w().items(choice);
        QStringList expected = t.ColumnTexts(0);
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
    }
    // The saved table is reloaded from valute.txt in the data folder and must match the shown
    // table row for row. tecaj.dat under the root must hold the served bytes unchanged.
    GridTable saved(2, 1);
    saved.LoadFromTableFile(run.tmp.dataFolder() + u"valute.txt"_s);
    QCOMPARE(rows(saved), rows(t));
    QCOMPARE(readFile(run.tmp.root() + u"tecaj.dat"_s), list);
}

void ExchangeRatesTest::refreshReplacesHandAddedCurrencies()
{
    NetRun run;
    run.server.answer(kunaPath("300713"), fixture("f300713.dat"));
    MainWindowModel& w = run.w();
    // A currency added by hand through ed_valuta_0, ce_tecaj_1 and fcShapeBtn45 shows at row 0
    // before the fetch.
    w.setText(u"ed_valuta_0", u"XYZ"_s);
    w.setText(u"ce_tecaj_1", u"2,5"_s);
    w.click(u"fcShapeBtn45");
    QCOMPARE(w.table(u"sg_valute").cell(0, 0), u"XYZ"_s);

    w.setDate(u"dt_valuta", QDate(2013, 7, 30));
    w.choose(u"cb_kupovni", u"SREDNJI"_s);
    w.click(u"fcShapeBtn22");
    SETTLE(run);
    const QStringList r = rows(w.table(u"sg_valute"));
    // After the SREDNJI fetch the table has exactly the list's 14 rows, and XYZ is gone from the
    // currency choices.
    QCOMPARE(r.size(), 14);
    QCOMPARE(r.first(), u"AUD=5,116868"_s);
    QVERIFY(r.contains(u"HUF=0,02505879"_s)); // 2,505879 for 100 forints
    QVERIFY(!w.items(u"cb_valute_1").contains(u"XYZ"_s));
}

void ExchangeRatesTest::failuresLeaveTheListAsItWas_data()
{
    // reason is the text expected inside the parentheses of the failure message.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("404") << Answer{404, "<html><body>Not found</body></html>"}
                         << u"poslužitelj je odgovorio greškom 404"_s;
    QTest::newRow("500") << Answer{500, "x"} << u"poslužitelj je odgovorio greškom 500"_s;
    QTest::newRow("error page") << Answer{200, kErrorPage} << u"odgovor poslužitelja nije tečajna lista"_s;
    QTest::newRow("empty answer") << Answer{200, ""} << u"odgovor poslužitelja nije tečajna lista"_s;
    // The explicit length keeps the leading NUL byte, which would otherwise end the data when
    // built from a plain char pointer.
    QTest::newRow("garbage") << Answer{200, QByteArray("\x00\xff\x13garbage\r\n\x01", 12)}
                             << u"odgovor poslužitelja nije tečajna lista"_s;
    // Silent gets no reply, so each try runs into NetRun's default 400 ms wait.
    QTest::newRow("no answer") << Answer{200, {}, Answer::Silent}
                               << u"poslužitelj nije odgovorio na vrijeme"_s;
    QTest::newRow("50 MB") << Answer{200, {}, Answer::Endless} << u"odgovor poslužitelja je prevelik"_s;
    QTest::newRow("truncated") << Answer{200, fixture("f300713.dat"), Answer::Truncated}
                               << u"poslužitelj nije dostupan ili je prekinuo vezu"_s;
    // The redirect points back at the first day's own path, so following it loops.
    QTest::newRow("redirect loop") << Answer{302, {}, Answer::Normal, "/hnb/tecajn/f180313.dat"}
                                   << u"poslužitelj preusmjerava previše puta"_s;
}

void ExchangeRatesTest::failuresLeaveTheListAsItWas()
{
    QFETCH(Answer, answer);
    QFETCH(QString, reason);

    NetRun run;
    MainWindowModel& w = run.w();
    w.setText(u"ed_valuta_0", u"EUR"_s);
    w.setText(u"ce_tecaj_1", u"7,5"_s);
    w.click(u"fcShapeBtn45");
    // valute.txt is captured after the hand-added EUR row, so the comparisons below show that
    // nothing was overwritten.
    const QByteArray before = readFile(run.tmp.dataFolder() + u"valute.txt"_s);
    for (const char* day : {"180313", "170313", "160313", "150313", "140313"})
        run.server.answer(kunaPath(day), answer);

    w.setDate(u"dt_valuta", QDate(2013, 3, 18));
    w.click(u"fcShapeBtn22");
    SETTLE(run);
    QCOMPARE(run.tmp.dialogs.messages,
             QStringList{u"Tečajna lista nije preuzeta ni za 18.03.2013 ni za četiri dana prije ("_s +
                         reason + u"). Popis valuta nije promijenjen."_s});
    QCOMPARE(readFile(run.tmp.dataFolder() + u"valute.txt"_s), before);
    QCOMPARE(rows(w.table(u"sg_valute")), QStringList{u"EUR=7,5"_s});
    QCOMPARE(w.items(u"cb_valute_2"), QStringList{u"EUR"_s});
    QCOMPARE(readFile(run.tmp.root() + u"tecaj.dat"_s), QByteArray("<none>"));
    QVERIFY(w.isEnabled(u"fcShapeBtn22"));
    QCOMPARE(w.status(1), QString());
}

// Early January 2023: the kuna list of the last days of 2022 is there, but its rates are in kuna.
void ExchangeRatesTest::euroDayNeverFallsBackToAKunaList()
{
    NetRun run;
    // A kuna list is served for 31.12.2022, but gets() shows only the two euro paths, so it is
    // never asked for.
    run.server.answer(kunaPath("311222"), fixture("f300713.dat"));
    for (const char16_t* day : {u"2023-01-02", u"2023-01-01"})
        run.server.answer(u"/eur?datum-primjene="_s + QString::fromUtf16(day), Answer{404, "x"});
    run.w().setDate(u"dt_valuta", QDate(2023, 1, 2));
    run.w().click(u"fcShapeBtn22");
    SETTLE(run);
    QCOMPARE(run.gets(),
             (QStringList{u"/eur?datum-primjene=2023-01-02"_s, u"/eur?datum-primjene=2023-01-01"_s}));
    // The fallback ends at 01.01.2023, so the message names that day instead of "four days
    // before".
    QCOMPARE(run.tmp.dialogs.messages,
             QStringList{u"Tečajna lista nije preuzeta ni za 02.01.2023 ni za prethodne dane do 01.01.2023 "
                         u"(poslužitelj je odgovorio greškom 404). Popis valuta nije promijenjen."_s});
    QCOMPARE(readFile(run.tmp.dataFolder() + u"valute.txt"_s), QByteArray("<none>"));
}

void ExchangeRatesTest::offlineChangesNothing()
{
    // The connection check points at a closed address. It fails, so not a single GET is sent and
    // nothing is saved.
    NetRun run(400, LoopbackServer::closedUrl().toLatin1() + "/ping");
    run.server.answer(kunaPath("140513"), fixture("f300713.dat"));
    run.w().click(u"fcShapeBtn22");
    SETTLE(run);
    QCOMPARE(run.tmp.dialogs.messages, QStringList{u"Ne mogu uspostaviti vezu s Internetom."_s});
    QCOMPARE(run.gets(), QStringList());
    QCOMPARE(readFile(run.tmp.dataFolder() + u"valute.txt"_s), QByteArray("<none>"));
}

void ExchangeRatesTest::oneDownloadAtATime()
{
    // The 1500 ms wait keeps the Silent first day pending while PreuzmiTecajnu is called a second
    // time.
    NetRun run(1500);
    run.server.answer(kunaPath("140513"), Answer{200, {}, Answer::Silent});
    run.server.answer(kunaPath("130513"), fixture("f300713.dat"));
    MainWindowModel& w = run.w();
    w.click(u"fcShapeBtn22");
    QVERIFY(!w.isEnabled(u"fcShapeBtn22"));
    QCOMPARE(w.status(1), u"Preuzimam tečajnu listu ..."_s);
    // The window keeps working meanwhile; a second start is refused by the model itself.
    w.exchangeRates().PreuzmiTecajnu();
    // Only one GET has arrived by this point. The final exact list of two GETs shows that the
    // second call added none.
    QTRY_COMPARE_WITH_TIMEOUT(run.gets().size(), 1, int(timeLimitMs(5000)));
    SETTLE(run);
    QCOMPARE(run.gets(), (QStringList{kunaPath("140513"), kunaPath("130513")}));
    QVERIFY(w.isEnabled(u"fcShapeBtn22"));
    QCOMPARE(w.table(u"sg_valute").cell(0, 0), u"AUD"_s);
}

void ExchangeRatesTest::startUpAsksAndShowsTheVersion()
{
    const QString question =
        u"Ažuriranje tečaja|Ako želite ažurirati tečajnu listu na današnji dan, pritisnite \"OK\"."_s;
    // Runs once declining and once accepting the start-up question, which is recorded as title and
    // text joined by '|'. The rate is fetched only when the answer is yes, but the version label
    // is set either way.
    for (bool ok : {false, true}) {
        NetRun run;
        run.server.answer(kunaPath("140513"), fixture("f300713.dat"));
        QCOMPARE(run.w().text(u"cb_kupovni"), u"PRODAJNI"_s);
        QCOMPARE(run.w().date(u"dt_valuta"), QDate(2013, 5, 14));
        run.tmp.dialogs.answer(ok);
        QVERIFY(run.app->runStartupChores());
        SETTLE(run);
        QCOMPARE(run.tmp.dialogs.confirmations, QStringList{question});
        QCOMPARE(run.gets(), ok ? QStringList{kunaPath("140513")} : QStringList());
        QCOMPARE(run.w().table(u"sg_valute").cell(1, 0), ok ? u"5,132219"_s : QString());
        QCOMPARE(run.w().text(u"lb_verzija"), u"Verzija programa: "_s + VersionCheck::ProgramVersionText());
    }
    // The version text is not empty, so the label comparison above does more than match an empty
    // suffix.
    QVERIFY(!VersionCheck::ProgramVersionText().isEmpty());
}

void ExchangeRatesTest::commandLine()
{
    {
        NetRun run;
        run.server.answer(kunaPath("170313"), fixture("f300713.dat"));
        // With the date and "1", the command falls back to 17.03.2013 and returns 0. The saved
        // file has HRK at row 13, the last of its 14 rows.
        QCOMPARE(runFetchRatesCommand(*run.app, {u"18.03.2013"_s, u"1"_s}), 0);
        QCOMPARE(run.w().table(u"sg_valute").cell(1, 0), u"5,101517"_s);
        GridTable saved(2, 1);
        saved.LoadFromTableFile(run.tmp.dataFolder() + u"valute.txt"_s);
        QCOMPARE(saved.cell(0, 13), u"HRK"_s);
    }
    {
        NetRun run; // nothing served
        // With nothing served, the command returns 1 and leaves exactly one failure message.
        QCOMPARE(runFetchRatesCommand(*run.app, {u"18.03.2013"_s}), 1);
        QCOMPARE(run.tmp.dialogs.messages.size(), 1);
        QVERIFY(
            run.tmp.dialogs.messages.first().startsWith(u"Tečajna lista nije preuzeta ni za 18.03.2013"_s));
    }
    // No arguments, a bad date, a second argument of 4, or three arguments each produce the usage
    // message, return 1 and send no GET.
    for (const QStringList& wrong :
         {QStringList{}, QStringList{u"18.3.13x"_s}, QStringList{u"18.03.2013"_s, u"4"_s},
          QStringList{u"18.03.2013"_s, u"1"_s, u"2"_s}}) {
        NetRun run;
        QCOMPARE(runFetchRatesCommand(*run.app, wrong), 1);
        QVERIFY(run.tmp.dialogs.messages.value(0).startsWith(u"Upotreba: --fetch-rates"_s));
        QCOMPARE(run.gets(), QStringList());
    }
}

void ExchangeRatesTest::deploymentFileThatCannotBeUsedIsReported_data()
{
    // An empty content means no file is written, so the path is only looked up.
    QTest::addColumn<QString>("file"); // below the data root
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << u"nema.ini"_s << QByteArray() << u"ne postoji ili se ne može pročitati."_s;
    QTest::newRow("a folder") << u"KVA_PUT"_s << QByteArray() << u"ne postoji ili se ne može pročitati."_s;
    // The section bracket is left unclosed.
    QTest::newRow("not an INI file") << u"krivo.ini"_s << QByteArray("[HNB\nTecajnaListaKuna=http://x\n")
                                     << u"nije ispravna INI datoteka."_s;
}

// A misconfigured office must notice: the message comes at start (on standard error for the
// command line), and the public defaults stand in.
void ExchangeRatesTest::deploymentFileThatCannotBeUsedIsReported()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);

    // No server is used here. The Application still starts, reports the file once and falls back
    // to DeploymentSettings' default kuna address.
    TempDataFolder tmp;
    if (!content.isEmpty())
        tmp.write(file, content);
    // deploymentFile is set on tmp before tmp.environment() is called.
    tmp.deploymentFile = tmp.root() + file;
    Application app(tmp.environment());
    QVERIFY(app.start());
    QCOMPARE(tmp.dialogs.messages,
             QStringList{u"Datoteka postavki instalacije \""_s + QDir::toNativeSeparators(tmp.root() + file) +
                         u"\" "_s + problem + u" Vrijede zadane adrese poslužitelja."_s});
    QCOMPARE(app.deployment().addresses().ratesKuna, DeploymentSettings().addresses().ratesKuna);
}

QTEST_GUILESS_MAIN(ExchangeRatesTest)
#include "tst_exchangerates.moc"
