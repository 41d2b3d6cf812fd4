// The HAK page's web view (built with SELVANA_WEBENGINE) against a planner on 127.0.0.1: the
// planner's page runs there as on its own site, and "Preuzmi" reads the document as shown,
// with what the user typed into it.
#include "PlannerFixture.h"
#include "TempDataFolder.h"
#include "TimeLimit.h"
#include "app/Application.h"
#include "distances/DistancesWindowModel.h"
#include "net/RouteLookup.h"
#include "ui/distances/DistancesWindow.h"
#include "ui/distances/PlannerWebView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace selvana {

class PlannerWebTest : public QObject {
    Q_OBJECT
private slots:
    void takesTheDocumentAsShown();
};

void PlannerWebTest::takesTheDocumentAsShown()
{
    test::LoopbackServer server;
    test::TempDataFolder tmp;
    test::usePlannerOf(server, tmp);
    // The planner fills its result in by script, after the page has come.
    const QByteArray page =
        test::plannerPage() +
        "<script>document.getElementsByClassName('route_length')[0].textContent = '512.5';</script>";
    server.answer(u"/planer?o=qr&p1=Zagreb&p2=Split"_s, page);
    Application app(tmp.environment());
    QVERIFY(app.start());
    DistancesWindow distances(app);
    distances.open(DistancesWindowModel::Hak);
    QVERIFY(QTest::qWaitForWindowExposed(&distances));
    auto* view = distances.findChild<PlannerWebView*>(u"wb"_s);
    auto* take = distances.findChild<QPushButton*>(u"Button4"_s);
    auto* length = distances.findChild<QLineEdit*>(u"ce_duljina_puta"_s);
    QVERIFY(view && take && length);
    QVERIFY(take->toolTip().startsWith(u"Upišite mjesta na stranici planera"_s));

    // The query reads what the planner sent; the view runs the page (its script sets the title).
    distances.findChild<QPushButton*>(u"bt_hak"_s)->click();
    QTRY_COMPARE_WITH_TIMEOUT(app.udaljenosti().text(u"lb_wait"), RouteLookup::kFinished,
                              int(test::timeLimitMs(10000)));
    QCOMPARE(length->text(), u"409,50"_s);
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), u"run"_s, int(test::timeLimitMs(20000)));
    QCOMPARE(view->url().host(), u"127.0.0.1"_s); // the planner's own site is the page's base

    // The user types another departure into the page's own box, then takes the result over.
    bool typed = false;
    view->page()->runJavaScript(u"document.getElementById('fast_route_from').value = 'Rijeka';"_s,
                                [&](const QVariant&) { typed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(typed, int(test::timeLimitMs(10000)));
    take->click();
    QTRY_COMPARE_WITH_TIMEOUT(length->text(), u"512,50"_s, int(test::timeLimitMs(10000)));
    QVERIFY(take->isEnabled());
    QCOMPARE(app.udaljenosti().text(u"ed_od_www"), u"Rijeka"_s);
    QCOMPARE(tmp.dialogs.messages, QStringList{RouteLookup::kNewPrices});
    if (!qEnvironmentVariableIsEmpty("SELVANA_SHOTS"))
        distances.grab().save(qEnvironmentVariable("SELVANA_SHOTS") + u"hak-web.png"_s);
}

} // namespace selvana

QTEST_MAIN(selvana::PlannerWebTest)
#include "tst_plannerweb.moc"
