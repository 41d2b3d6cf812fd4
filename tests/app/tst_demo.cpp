#include "TempDataFolder.h"
#include "app/Application.h"
#include "app/DemoData.h"
#include "app/PrintCommand.h"
#include "storage/GridTable.h"

#include <QFileInfo>
#include <QTest>

using namespace selvana;
using namespace Qt::StringLiterals;

class DemoTest : public QObject {
    Q_OBJECT
private slots:
    void demoBookOpensAndPrints();
};

// The newcomer's data are entered as a clerk would: nothing refused, and the book they leave
// opens again whole and prints both printouts.
void DemoTest::demoBookOpensAndPrints()
{
    test::TempDataFolder tmp;
    {
        Application app(tmp.environment());
        app.start();
        writeDemoData(app);
        QCOMPARE(tmp.dialogs.messages, QStringList());
        QCOMPARE(app.main().errorCount(), 0);
        QVERIFY_THROWS_EXCEPTION(AppError, writeDemoData(app)); // never over existing data
    }

    Application app(tmp.environment());
    app.start();
    openDemoBook(app);
    QCOMPARE(tmp.dialogs.messages, QStringList());
    const GridTable& orders = app.main().table(u"sg_nalozi");
    QCOMPARE(orders.rowCount(), 6);
    QCOMPARE(app.main().table(u"sg_obracun").rowCount(), 6);
    // Every trip settled: advances, costs and a payout or a refund on each.
    for (int r = 0; r < orders.rowCount(); ++r) {
        app.main().setValue(u"nl_0", r + 1);
        QVERIFY(app.main().value(u"nl_23") > 0);
        QVERIFY((app.main().value(u"rc_16") > 0) != (app.main().value(u"rc_17") > 0));
    }

    for (const auto& [what, arguments] :
         {std::pair{PrintRequest::Order, QStringList{u"100"_s, u"2025"_s, u"4"_s}},
          std::pair{PrintRequest::OrderList, QStringList{u"100"_s, u"2025"_s, u"1"_s}}}) {
        Application printer(tmp.environment());
        const QString pdf = tmp.root() + u"ispis.pdf"_s;
        PrintRequest request;
        request.what = what;
        request.arguments = arguments;
        request.pdf = pdf;
        QCOMPARE(runPrintCommand(printer, request), 0);
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }
}

QTEST_MAIN(DemoTest)
#include "tst_demo.moc"
