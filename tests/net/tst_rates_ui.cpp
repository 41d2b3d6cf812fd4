#include "NetRun.h"
#include "TestFiles.h"
#include "TimeLimit.h"
#include "storage/GridTable.h"
#include "ui/main/MainWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::test;
using Answer = LoopbackServer::Answer;

// "HNB" pressed in the real window: the window stays responsive, the button waits disabled
// with the status text shown, then the currencies list is the fetched one.
class RatesUiTest : public QObject {
    Q_OBJECT
private slots:
    void hnbButtonInTheRealWindow();
};

void RatesUiTest::hnbButtonInTheRealWindow()
{
    NetRun run(1000);
    run.server.answer(u"/hnb/tecajn/f140513.dat"_s, Answer{200, {}, Answer::Silent});
    run.server.answer(u"/hnb/tecajn/f130513.dat"_s,
                      readFile(QStringLiteral(HNB_FIXTURES "/f300713.dat")));
    MainWindow window(*run.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    run.w().click(u"bg_jahaci_7");

    auto* hnb = window.findChild<QPushButton*>(u"fcShapeBtn22"_s);
    QVERIFY(hnb);
    QTest::mouseClick(hnb, Qt::LeftButton);
    QVERIFY(!hnb->isEnabled());
    QCOMPARE(window.findChild<QLabel*>(u"sb_0_1"_s)->text(), u"Preuzimam tečajnu listu ..."_s);
    // The event loop runs meanwhile: the window answers page changes during the wait.
    run.w().click(u"bg_jahaci_8");
    QTRY_VERIFY_WITH_TIMEOUT(hnb->isEnabled(), int(timeLimitMs(20000)));
    QCOMPARE(window.findChild<QLabel*>(u"sb_0_1"_s)->text(), u"Tečajna lista preuzeta."_s);
    QCOMPARE(run.w().table(u"sg_valute").cell(0, 0), u"AUD"_s);
    QCOMPARE(run.tmp.dialogs.messages, QStringList());
}

QTEST_MAIN(RatesUiTest)
#include "tst_rates_ui.moc"
