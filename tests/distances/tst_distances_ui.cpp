// The distances window on screen: opened from the main window, per diems worked out with
// the real widgets.
#include "PlannerFixture.h"
#include "TempDataFolder.h"
#include "TimeLimit.h"
#include "app/Application.h"
#include "distances/DistancesWindowModel.h"
#include "net/RouteLookup.h"
#include "ui/distances/DistancesWindow.h"
#include "ui/distances/PlannerView.h"
#include "ui/kit/ViewWindows.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace selvana {

class DistancesUiTest : public QObject {
    Q_OBJECT
private slots:
    void openFromMainWindowAndCompute();
    void routeQueryOnTheHakPage();
};

void DistancesUiTest::openFromMainWindowAndCompute()
{
    test::TempDataFolder tmp;
    ViewWindows windows;
    Environment env = tmp.environment();
    env.windows = &windows;
    Application app(env);
    MainWindow main(app);
    std::unique_ptr<DistancesWindow> distances;
    int created = 0;
    windows.setOpener(Windows::Window::Udaljenosti, [&](int page) {
        if (!distances) {
            distances = std::make_unique<DistancesWindow>(app);
            ++created;
        }
        distances->open(page);
    });
    QVERIFY(app.start());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    main.findChild<QPushButton*>(u"fcShapeBtn30"_s)->click();
    QVERIFY(distances);
    QVERIFY(QTest::qWaitForWindowExposed(distances.get()));
    auto* pages = distances->findChild<QStackedWidget*>(u"pc_udaljenosti"_s);
    QCOMPARE(pages->currentWidget()->objectName(), u"TabSheet1"_s);
    auto* tabs = distances->findChild<QTabBar*>();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 2);

    // Hrvatska 9 h 30 min on the way out, Austrija 3 h of stay.
    auto* grid = distances->findChild<QTableView*>(u"sg_dnevnice"_s);
    auto* hours = distances->findChild<QSpinBox*>(u"h_odlazak"_s);
    auto* minutes = distances->findChild<QSpinBox*>(u"m_odlazak"_s);
    auto* stay = distances->findChild<QSpinBox*>(u"h_ostanak"_s);
    auto* add = distances->findChild<QPushButton*>(u"fcShapeBtn12"_s);
    QVERIFY(grid && hours && minutes && stay && add);
    QCOMPARE(minutes->singleStep(), 15);
    hours->setValue(9);
    minutes->stepUp();
    minutes->stepUp();
    QTest::mouseClick(add, Qt::LeftButton);
    auto& model = app.udaljenosti();
    QCOMPARE(model.table(u"sg_dnevnice").cell(2, 1), u"9,50"_s);

    const QModelIndex second = grid->model()->index(1, 1);
    grid->scrollTo(second);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    QCOMPARE(model.table(u"sg_dnevnice").currentRow(), 2);
    QCOMPARE(hours->value(), 0); // the empty line's fields
    model.setText(u"ed_zemlja", u"Austrija"_s);
    stay->setValue(3);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(distances->findChild<QPushButton*>(u"bt_dnevnice"_s), Qt::LeftButton);
    QCOMPARE(grid->model()->index(0, 7).data().toString(), u"1"_s);
    QCOMPARE(model.text(u"ce_br_dnevnica"), u"1,00"_s);
    QCOMPARE(tmp.dialogs.messages, QStringList());

    // Closing hides it; opening again shows the same window and worksheet on another page.
    distances->close();
    QVERIFY(!distances->isVisible());
    main.findChild<QPushButton*>(u"fcShapeBtn31"_s)->click();
    QCOMPARE(created, 1);
    QVERIFY(distances->isVisible());
    QCOMPARE(pages->currentWidget()->objectName(), u"ts_udaljenosti_0"_s);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(model.table(u"sg_dnevnice").cell(1, 2), u"Austrija"_s);
    tabs->setCurrentIndex(1);
    QCOMPARE(pages->currentWidget()->objectName(), u"TS_www"_s);
    if (!qEnvironmentVariableIsEmpty("SELVANA_SHOTS")) {
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(50);
            distances->grab().save(qEnvironmentVariable("SELVANA_SHOTS") + QString::number(i) + u".png"_s);
        }
    }
}

void DistancesUiTest::routeQueryOnTheHakPage()
{
    test::LoopbackServer server;
    test::TempDataFolder tmp;
    test::usePlannerOf(server, tmp);
    // A page naming a file of this machine as its image: the view must not read it.
    const QString secret = tmp.root() + u"tajna.png"_s;
    tmp.write(u"tajna.png"_s, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
    const QUrl secretUrl = QUrl::fromLocalFile(secret);
    server.answer(u"/planer?o=qr&p1=Zagreb&p2=Split"_s,
                  test::plannerPage() + "<img src=\"" + secretUrl.toEncoded() + "\">");
    Application app(tmp.environment());
    QVERIFY(app.start());
    DistancesWindow distances(app);
    distances.open(DistancesWindowModel::Hak);
    QVERIFY(QTest::qWaitForWindowExposed(&distances));

    auto* button = distances.findChild<QPushButton*>(u"bt_hak"_s);
    auto* wait = distances.findChild<QLabel*>(u"lb_wait"_s);
    QVERIFY(button && wait && distances.findChild<QWidget*>(u"wb"_s) && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    QCOMPARE(wait->text(), RouteLookup::kWorking);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), int(test::timeLimitMs(10000)));
    QCOMPARE(wait->text(), RouteLookup::kFinished);
    QCOMPARE(distances.findChild<QLineEdit*>(u"ce_duljina_puta"_s)->text(), u"409,50"_s);
    QCOMPARE(distances.findChild<QLineEdit*>(u"ce_cestarina"_s)->text(), u"227,00"_s);
    QCOMPARE(tmp.dialogs.messages, QStringList{RouteLookup::kNewPrices});
    // Leaving the departure field on the way to the button may have shown the page first.
    QVERIFY(!server.requests.isEmpty());
    for (const QString& request : server.requests)
        QCOMPARE(request, u"GET /planer?o=qr&p1=Zagreb&p2=Split"_s);

#ifndef SELVANA_WEBENGINE
    // The page is shown as text and markup: its script neither runs nor shows, the local
    // file stays unread, a link leads nowhere.
    auto* view = distances.findChild<PlannerView*>(u"wb"_s);
    QVERIFY(view);
    QVERIFY(view->toPlainText().contains(u"Čvor Lučko"_s));
    QVERIFY(!view->toPlainText().contains(u"document.title"_s));
    QVERIFY(view->document()->resource(QTextDocument::ImageResource, secretUrl).toByteArray().isEmpty());
    QVERIFY(!view->openLinks() && !view->openExternalLinks());
#endif

    // The consumption spinner goes in half litres and takes "." as the decimal comma.
    auto* consumption = distances.findChild<QDoubleSpinBox*>(u"se_gorivo"_s);
    QVERIFY(consumption);
    QCOMPARE(consumption->text(), u"6,5"_s);
    consumption->stepUp();
    QCOMPARE(app.udaljenosti().value(u"se_gorivo"), 7.0);
    consumption->selectAll();
    QTest::keyClicks(consumption, u"5.5"_s);
    QCOMPARE(app.udaljenosti().value(u"se_gorivo"), 5.5);
    app.udaljenosti().setValue(u"se_gorivo", 8);
    QCOMPARE(consumption->text(), u"8,0"_s);
    if (!qEnvironmentVariableIsEmpty("SELVANA_SHOTS"))
        distances.grab().save(qEnvironmentVariable("SELVANA_SHOTS") + u"hak.png"_s);
}

} // namespace selvana

QTEST_MAIN(selvana::DistancesUiTest)
#include "tst_distances_ui.moc"
