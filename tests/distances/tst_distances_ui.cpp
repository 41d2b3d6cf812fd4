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

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
    void deleteDocumentByDoubleClick();
    void fitsTheScreenPageByPage();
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

void DistancesUiTest::deleteDocumentByDoubleClick()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    QVERIFY(app.start());
    auto& u = app.udaljenosti();
    for (const QString& name : {u"Hrvatska"_s, u"Hrvatska_Austrija"_s, u"Hrvatska_Slovenija"_s}) {
        u.setText(u"ed_ime", name);
        u.click(u"fcShapeBtn14");
    }
    DistancesWindow distances(app);
    distances.open(DistancesWindowModel::Dnevnice);
    QVERIFY(QTest::qWaitForWindowExposed(&distances));
    auto* list = distances.findChild<QComboBox*>(u"cb_dnv"_s);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->count(), 3);
    distances.findChild<QScrollArea*>()->ensureWidgetVisible(list); // the foot of the page
    const auto exists = [&tmp](const QString& name) { return QFile::exists(tmp.dataFolder() + name); };
    // The center of an entry of the open list, on screen.
    const auto entryAt = [list](int row) {
        QAbstractItemView* view = list->view();
        return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, 0)).center());
    };
    // As the mouse does it on screen: the first press opens the list, whose press grab takes the
    // release and whose entry under the mouse takes the second press as a double-click.
    const auto doubleClickTheBox = [&] {
        QTest::mousePress(list, Qt::LeftButton);
        QVERIFY(list->view()->isVisible());
        const QPoint at = list->view()->viewport()->mapFromGlobal(entryAt(list->currentIndex()));
        QTest::mouseRelease(list->view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->view()->viewport(), Qt::LeftButton, {}, at);
    };

    u.choose(u"cb_dnv", u"Hrvatska.dnv"_s);
    tmp.dialogs.answer(false);
    doubleClickTheBox();
    QTRY_COMPARE(tmp.dialogs.confirmations.size(), 1);
    QCOMPARE(tmp.dialogs.confirmations.constFirst(),
             u"Brisanje spremljenih dnevnica|Ako želite obrisati odabrani spremljeni izračun dnevnica, "
             u"pritisnite \"OK\"."_s);
    QVERIFY(!list->view()->isVisible());
    QVERIFY(exists(u"Hrvatska.dnv"_s)); // Cancel keeps it
    doubleClickTheBox();
    QTRY_VERIFY(!exists(u"Hrvatska.dnv"_s));
    QCOMPARE(tmp.dialogs.confirmations.size(), 2);
    QCOMPARE(list->count(), 2);

    // In the open list: the first click chooses an entry and closes the list, the second lands
    // on whatever lies under the mouse then.
    QTest::mouseClick(list, Qt::LeftButton);
    QVERIFY(list->view()->isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a click, not the end of a double-click
    const int row = list->findText(u"Hrvatska_Slovenija.dnv"_s);
    const QPoint at = entryAt(row);
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {},
                      list->view()->viewport()->mapFromGlobal(at));
    QCOMPARE(u.text(u"cb_dnv"), u"Hrvatska_Slovenija.dnv"_s);
    QVERIFY(!list->view()->isVisible());
    QWidget* under = distances.childAt(distances.mapFromGlobal(at));
    if (!under)
        under = &distances; // its margin
    QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
    QTRY_VERIFY(!exists(u"Hrvatska_Slovenija.dnv"_s));
    QCOMPARE(u.items(u"cb_dnv"), QStringList{u"Hrvatska_Austrija.dnv"_s});

    // A double-click elsewhere after a single click on the box deletes nothing.
    QTest::mouseClick(list, Qt::LeftButton);
    list->hidePopup();
    auto* name = distances.findChild<QLineEdit*>(u"ed_ime"_s);
    QTest::mousePress(name, Qt::LeftButton);
    QTest::mouseDClick(name, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(tmp.dialogs.confirmations.size(), 3);
    QVERIFY(exists(u"Hrvatska_Austrija.dnv"_s));
}

// The window opens within a 1024 x 768 screen, and a short page does not scroll on into the
// room of the tallest one.
void DistancesUiTest::fitsTheScreenPageByPage()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    QVERIFY(app.start());
    DistancesWindow distances(app);
    distances.open(DistancesWindowModel::Autoceste);
    QVERIFY(QTest::qWaitForWindowExposed(&distances));
    QVERIFY(distances.screen()->availableGeometry().contains(distances.frameGeometry()));
    auto* tabs = distances.findChild<QTabBar*>();
    auto* scroll = distances.findChild<QScrollArea*>();
    QVERIFY(tabs && scroll);
    const auto scrollRange = [&](int page) {
        tabs->setCurrentIndex(page);
        QTest::qWait(20);
        return scroll->verticalScrollBar()->maximum();
    };
    // The per-diem page is taller than a small screen; the page of the distance tables is not.
    QVERIFY(scrollRange(DistancesWindowModel::Dnevnice) > 0);
    QCOMPARE(scrollRange(DistancesWindowModel::Autoceste), 0);
    QCOMPARE(scrollRange(DistancesWindowModel::Hak), 0);
    QVERIFY(scrollRange(DistancesWindowModel::Dnevnice) > 0);
}

} // namespace selvana

QTEST_MAIN(selvana::DistancesUiTest)
#include "tst_distances_ui.moc"
