/*
 * Tests the update notice and the help buttons through NetRun, with the loopback server serving
 * the update folder. versionCheck feeds a version file and an optional notice file, then checks
 * which question the user is asked, which files are stored, and that nothing opens when the offer
 * is declined. The other slots check three more cases: an accepted offer opens the product page
 * and emits upgradeChosen, without an update server only the exchange-rate question is asked, and
 * each help button opens a manual or shows a message.
 */
#include "NetRun.h"
#include "TestFiles.h"
#include "TimeLimit.h"
#include "net/Help.h"
#include "net/UpdateNotice.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::test;
using Answer = LoopbackServer::Answer;

namespace {

// The folder under which the server answers the version file, the notice, the manual and the
// product page.
const QString kFolder = u"/upd/download/kva/"_s;
const QString kOfferText =
    u"Ako želite nadograditi program, kliknite na OK, ako ne želite kliknite na CANCEL."_s;

// The expected offer wording, with the version text exactly as read from the file, blanks
// included.
QString freeOffer(const QString& l)
{
    return u"Na našoj internet stranici možete besplatno preuzeti novu verziju programa ("_s + l + u")."_s;
}
QString orderOffer(const QString& l)
{
    return u"Na našoj internet stranici možete besplatno preuzeti, testirati i naručiti novu verziju programa ("_s +
           l + u")."_s;
}

} // namespace

class UpdateNoticeTest : public QObject {
    Q_OBJECT
private slots:
    void versionCheck_data();
    void versionCheck();
    void acceptedOfferOpensTheProductPage();
    void withoutUpdateServerNothingIsAsked();
    void helpOpensTheManual_data();
    void helpOpensTheManual();
};

void UpdateNoticeTest::versionCheck_data()
{
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<Answer>("noticeFile");
    QTest::addColumn<QStringList>("asked"); // the "Nadogradnja" questions

    const Answer noNotice{404, "x"};
    // The notice is stored as sent but shown decoded, so the expected question has č where the
    // file has the byte \xe8.
    const Answer notice{200, "NOVO u verziji 1.7:\r\n- te\xe8"
                             "aj u euru\r\n"}; // Windows-1250
    const QString head = u"Nadogradnja|Vaša verzija programa je 1.6.\r\n"_s;
    QTest::newRow("same version") << QByteArray("1.6\r\n") << notice << QStringList();
    // Only the first line of the version file is the version; the lines after it are ignored.
    QTest::newRow("newer, with notice")
        << QByteArray("1.7\r\nignored\r\n") << notice
        << QStringList{head + freeOffer(u"1.7"_s) + u"\r"_s + kOfferText + u"\r\n"_s +
                       u"NOVO u verziji 1.7:\r\n- tečaj u euru\r\n"_s};
    // A notice without NOVO is left out of the question, and only the offer is asked.
    QTest::newRow("newer, notice without NOVO")
        << QByteArray("1.7") << Answer{200, "Stara obavijest\r\n"}
        << QStringList{head + freeOffer(u"1.7"_s) + u"\r"_s + kOfferText + u"\r\n"_s};
    QTest::newRow("newer, no notice file")
        << QByteArray("1.7\n") << noNotice
        << QStringList{head + freeOffer(u"1.7"_s) + u"\r"_s + kOfferText + u"\r\n"_s};
    // With 10.1 the wording switches to the offer to test and order.
    QTest::newRow("10.1: test and order")
        << QByteArray("10.1\r\n") << noNotice
        << QStringList{head + orderOffer(u"10.1"_s) + u"\r"_s + kOfferText + u"\r\n"_s};
    // A version text different from 1.6 is offered even when it is older, and a trailing blank is
    // enough to differ.
    QTest::newRow("older is offered too")
        << QByteArray("1.5\r\n") << noNotice
        << QStringList{head + freeOffer(u"1.5"_s) + u"\r"_s + kOfferText + u"\r\n"_s};
    QTest::newRow("trailing blank differs")
        << QByteArray("1.6 \r\n") << noNotice
        << QStringList{head + freeOffer(u"1.6 "_s) + u"\r"_s + kOfferText + u"\r\n"_s};
    // 2.0 is not offered although it differs from 1.6, and an empty version file asks nothing.
    QTest::newRow("2.0: not for this program") << QByteArray("2.0\r\n") << notice << QStringList();
    QTest::newRow("empty file") << QByteArray() << notice << QStringList();
}

void UpdateNoticeTest::versionCheck()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(Answer, noticeFile);
    QFETCH(QStringList, asked);

    // The third argument turns on the update server, as in helpOpensTheManual.
    NetRun run(400, {}, true);
    run.server.answer(kFolder + u"verzija.txt"_s, versionFile);
    run.server.answer(kFolder + u"verzija_tekst.txt"_s, noticeFile);
    // The offer is declined, so upgrade stays false and no page is opened.
    run.tmp.dialogs.answer(false);
    Form form(u"Tfr_selvana"_s, run.tmp.dialogs);
    UpdateNotice notice(form, run.app->folders(), run.w().network(), u"1.6"_s);
    bool upgrade = false;
    notice.ProvjeriNovuVerziju([&] { upgrade = true; });
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isBusy(), int(timeLimitMs(10000)));

    QCOMPARE(run.tmp.dialogs.confirmations, asked);
    QVERIFY(!upgrade);
    QCOMPARE(run.browser.opened, QStringList());
    // The version file lands in the data root, the notice beside the archives.
    QCOMPARE(readFile(run.tmp.root() + u"verzija.txt"_s), versionFile);
    // The notice file is stored only when an offer was made and the server had the file.
    if (!asked.isEmpty() && noticeFile.status == 200)
        QCOMPARE(readFile(run.app->folders().archiveFolder() + u"verzija_tekst.txt"_s), noticeFile.body);
}

void UpdateNoticeTest::acceptedOfferOpensTheProductPage()
{
    NetRun run(400, {}, true);
    run.server.answer(kFolder + u"verzija.txt"_s, QByteArray("1.7\r\n"));
    bool closed = false;
    connect(&run.w(), &MainWindowModel::upgradeChosen, this, [&] { closed = true; });
    run.tmp.dialogs.answer(false); // the exchange-rate question
    run.tmp.dialogs.answer(true);  // the offer
    QVERIFY(run.app->runStartupChores());
    QTRY_VERIFY_WITH_TIMEOUT(closed, int(timeLimitMs(10000)));
    QCOMPARE(run.browser.opened, QStringList{run.server.url(kFolder + u"product_info.php?products_id=42"_s)});
    // Two questions in all: the exchange-rate one and the offer.
    QCOMPARE(run.tmp.dialogs.confirmations.size(), 2);
}

void UpdateNoticeTest::withoutUpdateServerNothingIsAsked()
{
    NetRun run;
    run.tmp.dialogs.answer(false);
    QVERIFY(run.app->runStartupChores());
    // Without an update server the check is never busy after the startup chores.
    QVERIFY(!run.w().updateNotice().isBusy());
    // The wait gives any request time to reach the server before the empty request list is
    // checked.
    QTest::qWait(100);
    QCOMPARE(run.server.requests, QStringList());
    QCOMPARE(run.tmp.dialogs.confirmations.size(), 1); // only the exchange-rate question
}

void UpdateNoticeTest::helpOpensTheManual_data()
{
    QTest::addColumn<bool>("updateServer");
    QTest::addColumn<Answer>("manual");
    QTest::addColumn<bool>("localManual");
    QTest::addColumn<QString>("opened"); // "online", "local", "offline" or "cannot open"
    const Answer pdf{200, "%PDF-1.4"};
    const Answer missing{404, "x"};
    QTest::newRow("on-line manual") << true << pdf << true << u"online"_s;
    QTest::newRow("server without the manual") << true << missing << true << u"local"_s;
    QTest::newRow("no update server") << false << pdf << true << u"local"_s;
    QTest::newRow("server unreachable, no local manual")
        << true << Answer{200, {}, Answer::Silent} << false << u"offline"_s;
    // The server answered, or there is none: the connection is not what failed.
    QTest::newRow("server without the manual, no local one") << true << missing << false << u"cannot open"_s;
    QTest::newRow("no update server, no local manual") << false << pdf << false << u"cannot open"_s;
}

void UpdateNoticeTest::helpOpensTheManual()
{
    QFETCH(bool, updateServer);
    QFETCH(Answer, manual);
    QFETCH(bool, localManual);
    QFETCH(QString, opened);

    NetRun run(400, {}, updateServer);
    run.server.answer(kFolder + u"kva_upute.pdf"_s, manual);
    // Writes the local manual under the temporary root, the path the final check expects from
    // localManual().
    if (localManual)
        run.tmp.write(u"Upute/upute.html"_s, "<html><body>Upute</body></html>");
    Help& help = run.w().help();
    const QStringList buttons = Help::buttons();
    for (const QString& button : buttons) {
        // Both lists are cleared for each button, so each button's result is checked on its own.
        run.browser.opened.clear();
        run.tmp.dialogs.messages.clear();
        run.w().click(button);
        // With an update server each click first waits on it, and the last button stays disabled
        // during that wait.
        if (updateServer)
            QVERIFY(!run.w().isEnabled(buttons.last())); // waiting for the server
        // The click is finished once the first button is enabled again.
        QTRY_VERIFY_WITH_TIMEOUT(run.w().isEnabled(buttons.first()), int(timeLimitMs(10000)));
        if (opened == u"online")
            QCOMPARE(run.browser.opened, QStringList{help.onlineManual()});
        else if (opened == u"local")
            QCOMPARE(run.browser.opened, QStringList{QUrl::fromLocalFile(help.localManual()).toString()});
        else if (opened == u"offline")
            QCOMPARE(run.tmp.dialogs.messages, QStringList{u"Ne mogu uspostaviti vezu s Internetom."_s});
        else
            QCOMPARE(run.tmp.dialogs.messages,
                     QStringList{u"Ne mogu otvoriti upute ("_s +
                                 QDir::toNativeSeparators(help.localManual()) + u")."_s});
    }
    // The local manual path is the cleaned path under the temporary root, whether or not the file
    // was written.
    QCOMPARE(help.localManual(), QDir::cleanPath(run.tmp.root() + u"Upute/upute.html"_s));
}

QTEST_GUILESS_MAIN(UpdateNoticeTest)
#include "tst_updatenotice.moc"
