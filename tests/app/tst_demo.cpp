/*
 * Tests the demo data: writing it into a fresh data folder without any message or question,
 * leaving it alone on a second run, and that the books it leaves load, hold every kind of content
 * the assertions list, and print. Each printout runs in an Application of its own through
 * runPrintCommand to a PDF. A second test checks that the demo refuses a data root already holding
 * a subject the user entered.
 */
#include "TempDataFolder.h"
#include "app/Application.h"
#include "app/DemoData.h"
#include "app/PrintCommand.h"
#include "distances/DistancesWindowModel.h"
#include "expenses/ExpenseKind.h"
#include "lists/LookupListsPage.h"
#include "orders/BookFiles.h"
#include "storage/GridTable.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace selvana;
using namespace Qt::StringLiterals;

class DemoTest : public QObject {
    Q_OBJECT
private slots:
    void demoOpensAndPrints();
    void otherDataRefused();
};

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The newcomer's data are entered as a clerk would: nothing refused or asked, and what they
// leave opens again whole, holds what the README promises and prints every printout.
void DemoTest::demoOpensAndPrints()
{
    test::TempDataFolder tmp;
    const QString data = tmp.dataFolder();
    {
        // The braces end each Application before the next one starts on the same folder.
        Application app(tmp.environment());
        app.start();
        QVERIFY(writeDemoData(app));
        QCOMPARE(tmp.dialogs.messages, QStringList());
        QCOMPARE(tmp.dialogs.confirmations, QStringList()); // the program without a window declines them
        QCOMPARE(app.main().errorCount(), 0);
    }
    // A second start on the demo leaves it as it is.
    const QByteArray book = readAll(data + u"100_2025_obracun.txt"_s);
    {
        Application app(tmp.environment());
        app.start();
        // A second write returns false and the book file stays byte for byte the same.
        QVERIFY(!writeDemoData(app));
        QCOMPARE(readAll(data + u"100_2025_obracun.txt"_s), book);
    }

    // Both books pass the pair check.
    for (const auto& [subject, count] : {std::pair{u"100"_s, 10}, std::pair{u"101"_s, 2}}) {
        GridTable orders, settlements;
        const QString base = data + subject + u"_2025"_s;
        QVERIFY(loadBookFiles(base + u"_nalozi.txt"_s, base + u"_obracun.txt"_s, orders, settlements, true));
        QCOMPARE(orders.rowCount(), count);
        QCOMPARE(settlements.rowCount(), count);
    }

    Application app(tmp.environment());
    app.start();
    openDemoBook(app);
    QCOMPARE(tmp.dialogs.messages, QStringList());
    MainWindowModel& w = app.main();
    for (int list = 0; list < LookupListsPage::ListCount; ++list)
        QVERIFY2(w.table(LookupListsPage::panelNames(LookupListsPage::List(list)).table).hasData(),
                 qPrintable(LookupListsPage::panelNames(LookupListsPage::List(list)).table));

    // Every trip settled; both payouts and refunds; every kind of expense; the three currencies.
    int payouts = 0, refunds = 0;
    QSet<QString> kinds, currencies;
    for (int r = 0; r < w.table(u"sg_nalozi").rowCount(); ++r) {
        // Setting nl_0 to r + 1 shows each order in turn, orders being numbered from 1.
        w.setValue(u"nl_0", r + 1);
        QVERIFY(w.value(u"nl_23") > 0);
        const bool payout = w.value(u"rc_16") > 0, refund = w.value(u"rc_17") > 0;
        // Each order is either a payout or a refund, never both and never neither.
        QVERIFY(payout != refund);
        payouts += payout;
        refunds += refund;
        for (const ExpenseKindSpec& kind : expenseKindSpecs()) {
            const GridTable& sheet = w.table(kind.sheetName());
            // Starts at row 1, so row 0 is never counted; rows without a currency are skipped as
            // unused.
            for (int row = 1; row < sheet.rowCount(); ++row) {
                if (sheet.cell(kind.currencyColumn(), row).isEmpty())
                    continue;
                kinds << QString::fromUtf16(kind.name);
                currencies << sheet.cell(kind.currencyColumn(), row);
            }
        }
    }
    QVERIFY(payouts > 0 && refunds > 0);
    // Every expense kind must appear on some order at least once.
    QCOMPARE(kinds.size(), kExpenseKindCount);
    QVERIFY(currencies.contains(u"EUR"_s) && currencies.contains(u"USD"_s) && currencies.contains(u"CHF"_s));

    // Per-diem documents that open with their per diems worked out.
    DistancesWindowModel& u = app.udaljenosti();
    QCOMPARE(u.items(u"cb_dnv").size(), 3);
    for (const QString& document : u.items(u"cb_dnv")) {
        u.choose(u"cb_dnv", document);
        // Choosing a document must work out a positive number of per diems for it.
        QVERIFY2(u.value(u"ce_br_dnevnica") > 0, qPrintable(document));
    }
    QCOMPARE(u.errorCount(), 0);

    // Vehicles, drives and their lists, read back by the local-drive window.
    for (const QString& file : {u"100_vozila.vzl"_s, u"100_2025_evd.txt"_s, u"lok_djelatnici.txt"_s,
                                u"lok_poslovi.txt"_s, u"lok_relacije.txt"_s})
        QVERIFY2(QFileInfo::exists(tmp.root() + u"KVA_LOK/"_s + file), qPrintable(file));
    LokoWindowModel& l = app.loko();
    l.open();
    QCOMPARE(l.items(u"cb_vozila").size(), 2);
    QCOMPARE(l.items(u"cb_evidencija").size(), 10);
    QCOMPARE(l.errorCount(), 0);

    const struct {
        PrintRequest::What what;
        QStringList arguments;
        QString month;
    } printouts[] = {
        {PrintRequest::Order, {u"100"_s, u"2025"_s, u"3"_s}, {}},
        {PrintRequest::OrderList, {u"100"_s, u"2025"_s, u"1"_s}, {}},
        {PrintRequest::Loko, {u"100"_s, u"2025"_s, u"1"_s}, u"3"_s},
    };
    for (const auto& p : printouts) {
        // A fresh Application per printout, so each print command runs on its own.
        Application printer(tmp.environment());
        const QString pdf = tmp.root() + u"ispis.pdf"_s;
        PrintRequest request;
        request.what = p.what;
        request.arguments = p.arguments;
        request.month = p.month;
        request.pdf = pdf;
        QCOMPARE(runPrintCommand(printer, request), 0);
        // Over 1000 bytes shows the PDF holds more than an empty document; removing it keeps a
        // leftover file from letting the next printout pass.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QFile::remove(pdf);
    }
    QCOMPARE(tmp.dialogs.messages, QStringList());
}

// A data root with someone's own subject is never written over.
void DemoTest::otherDataRefused()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    app.start();
    app.main().setText(u"ed_sb_naziv", u"Moja firma d.o.o."_s);
    // Saves a user's own subject, so subjekti.txt holds data before the demo is tried.
    app.main().click(u"fcShapeBtn24");
    const QByteArray subjects = readAll(tmp.dataFolder() + u"subjekti.txt"_s);
    QVERIFY(!subjects.isEmpty());
    // The demo throws AppError instead of writing, and the subjects file is left unchanged.
    QVERIFY_THROWS_EXCEPTION(AppError, writeDemoData(app));
    QCOMPARE(readAll(tmp.dataFolder() + u"subjekti.txt"_s), subjects);
}

QTEST_MAIN(DemoTest)
#include "tst_demo.moc"
