// The page "Izvještaji" of the "Loko-vožnja" window: the five kinds of report with their
// layouts and totals, and the landscape printout rp_loko as laid out and as a PDF.
#include "LokoRun.h"
#include "TestFiles.h"
#include "app/PrintCommand.h"
#include "loko/LokoColumns.h"
#include "loko/LokoReportsPage.h"
#include "reports/ReportPainter.h"
#include "storage/GridTable.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace selvana {

using test::LokoRun;

namespace {

// Fiat (100), Opel (101) and Kia (102); four drives of 2013 over the first two, by Ana and Ivo.
void writeLog(LokoRun& r)
{
    r.start();
    r.addVehicle(u"Fiat"_s, u"ZG-1-A"_s);
    r.addVehicle(u"Opel"_s, u"ZG-2-B"_s);
    r.addVehicle(u"Kia"_s, u"ZG-3-C"_s);
    r.chooseVehicle(u"Fiat"_s, u"ZG-1-A"_s);
    // This drive starts with zero readings; its distance field is then set straight to 55.5 km and
    // saved again, so its distance does not come from the readings.
    r.addDrive({u"01.03.2013"_s, u"Ana"_s, 0, 0, 0, 0, u"Split"_s});
    r.l().setValue(u"ce_brojac_km", 55.5);
    r.l().click(u"fcShapeBtn3");
    // 120 − 100 = 20 km at 2 per km gives 40,00, plus 5 in other costs, for a grand total of
    // 45,00.
    r.addDrive({u"15.12.2013"_s, u"Ivo"_s, 100, 120, 2, 5, u"Pula"_s, u"Servis"_s, u"8-9"_s});
    r.chooseVehicle(u"Opel"_s, u"ZG-2-B"_s);
    r.addDrive({u"31.03.2013"_s, u"Ana"_s, 0, 0, 0, 0, u"Rijeka"_s});
    // As with the first drive, the distance is set directly to 1000.25 km and saved; with a rate
    // of 0 its amount stays 0,00.
    r.l().setValue(u"ce_brojac_km", 1000.25);
    r.l().click(u"fcShapeBtn3");
    // 7 km at 1 per km, dated in January, so it is the only drive of month 1.
    r.addDrive({u"03.01.2013"_s, u"Ana"_s, 0, 7, 1, 0, u"Sisak"_s});
}

// The four total fields in order: distance, the amount for the distance, other costs and the grand
// total, e.g. 20,00, 40,00, 5,00 and 45,00 for the December drive alone.
QStringList totals(LokoRun& r)
{
    return {r.l().text(u"ce_ukupno_km"), r.l().text(u"ce_ukupno_km_iznos"), r.l().text(u"ce_evd_ostali"),
            r.l().text(u"ce_evd_sveukupno")};
}

// The texts of all pages in page order, so a check does not depend on which page a text landed on.
QStringList allTexts(const QList<LaidOutPage>& pages)
{
    QStringList texts;
    for (const LaidOutPage& page : pages)
        texts += page.texts();
    return texts;
}

} // namespace

class LokoReportsTest : public QObject {
    Q_OBJECT
private slots:
    void monthKey_data();
    void monthKey();
    void kinds_data();
    void kinds();
    void inputsFollowTheKind();
    void buildingKeepsTheChosenVehicle();
    void titles_data();
    void titles();
    void printedPages();
    void printsTheLayoutAsBuilt();
    void euroRateHeadFitsItsColumn_data();
    void euroRateHeadFitsItsColumn();
    void landscapePdf();
    void printingReadsPastAnUnreadDrive_data();
    void printingReadsPastAnUnreadDrive();
};

void LokoReportsTest::monthKey_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("key");
    QTest::newRow("1") << 1 << u".01."_s;
    QTest::newRow("3") << 3 << u".03."_s;
    QTest::newRow("12") << 12 << u".12."_s;
}

void LokoReportsTest::monthKey()
{
    QFETCH(int, month);
    QFETCH(QString, key);
    // The key is the month as two digits between dots, as it appears inside a stored date such as
    // 15.03.2013.
    QCOMPARE(LokoReportsPage::monthKey(month), key);
}

// The rows show how each kind chooses drives: kind 1 takes a month over every vehicle, 2 a whole
// vehicle, 3 a whole employee, 4 a vehicle in a month and 5 an employee in a month; the plate
// matters only to 2 and 4.
void LokoReportsTest::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("plate");    // the vehicle chosen
    QTest::addColumn<QString>("employee"); // ed_djelatnik_izv
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<QStringList>("totals");
    const QString fiat = u"ZG-1-A"_s;
    const QString opel = u"ZG-2-B"_s;
    // The two March drives are on different vehicles: 55,50 + 1.000,25 = 1.055,75 km, and both
    // rates are zero.
    QTest::newRow("1 March") << 1 << 3 << fiat << QString() << QStringList{u"Split"_s, u"Rijeka"_s}
                             << QStringList{u"1.055,75"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s};
    QTest::newRow("1 December") << 1 << 12 << fiat << QString() << QStringList{u"Pula"_s}
                                << QStringList{u"20,00"_s, u"40,00"_s, u"5,00"_s, u"45,00"_s};
    QTest::newRow("1 January") << 1 << 1 << fiat << QString() << QStringList{u"Sisak"_s}
                               << QStringList{u"7,00"_s, u"7,00"_s, u"0,00"_s, u"7,00"_s};
    // The month is ignored for kind 2: the first vehicle's March and December drives together give
    // 55,50 + 20,00 = 75,50 km.
    QTest::newRow("2 Fiat") << 2 << 1 << fiat << QString() << QStringList{u"Split"_s, u"Pula"_s}
                            << QStringList{u"75,50"_s, u"40,00"_s, u"5,00"_s, u"45,00"_s};
    QTest::newRow("2 no drives") << 2 << 1 << u"ZG-3-C"_s << QString() << QStringList()
                                 << QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s};
    // Every drive of the employee over every vehicle: 55,50 + 1.000,25 + 7,00 = 1.062,75 km, of
    // which only the January drive has a rate, giving 7,00.
    QTest::newRow("3 Ana") << 3 << 1 << fiat << u"Ana"_s << QStringList{u"Split"_s, u"Rijeka"_s, u"Sisak"_s}
                           << QStringList{u"1.062,75"_s, u"7,00"_s, u"0,00"_s, u"7,00"_s};
    // The lower-case spelling matches no drive, so the employee match is case-sensitive and all
    // totals are zero.
    QTest::newRow("3 ana") << 3 << 1 << fiat << u"ana"_s << QStringList()
                           << QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s};
    QTest::newRow("4 Opel March") << 4 << 3 << opel << QString() << QStringList{u"Rijeka"_s}
                                  << QStringList{u"1.000,25"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s};
    QTest::newRow("5 Ana March") << 5 << 3 << fiat << u"Ana"_s << QStringList{u"Split"_s, u"Rijeka"_s}
                                 << QStringList{u"1.055,75"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s};
}

void LokoReportsTest::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, month);
    QFETCH(QString, plate);
    QFETCH(QString, employee);
    QFETCH(QStringList, routes);
    QFETCH(QStringList, totals);
    LokoRun r;
    writeLog(r);
    const QHash<QString, QString> makes{
        {u"ZG-1-A"_s, u"Fiat"_s}, {u"ZG-2-B"_s, u"Opel"_s}, {u"ZG-3-C"_s, u"Kia"_s}};
    r.chooseVehicle(makes.value(plate), plate);
    // The kind radios are numbered from 0, so kind k is rg_opcije_(k-1); Button1 then builds the
    // report.
    r.l().click(QString(u"rg_opcije_"_s + QString::number(kind - 1)));
    r.l().setValue(u"se_mjesec", month);
    r.l().setText(u"ed_djelatnik_izv", employee);
    r.l().click(u"Button1");

    // Kinds 1, 3 and 5 use layout B, whose two extra columns move the route to column 5 and the
    // row total to column 13, instead of 3 and 11.
    const bool layoutB = kind == 1 || kind == 3 || kind == 5;
    const GridTable& t = r.l().table(u"sg_izvjestaj");
    QCOMPARE(t.colCount(), layoutB ? 15 : 13);
    QCOMPARE(t.cell(layoutB ? 13 : 11, 0), u"Ukupno (kn)"_s);
    const int routeColumn = layoutB ? 5 : 3;
    QStringList shown;
    // Row 0 holds the headings; a row counts as a drive only when its first column, the ordinal,
    // is filled.
    for (int row = 1; row < t.rowCount(); ++row)
        if (!t.cell(0, row).isEmpty())
            shown << t.cell(routeColumn, row);
    QCOMPARE(shown, routes);
    // With no drive the table still keeps one empty row below the headings, hence at least two
    // rows.
    QCOMPARE(t.rowCount(), std::max<int>(2, int(routes.size()) + 1));
    QCOMPARE(::selvana::totals(r), totals);
    if (!routes.isEmpty()) {
        // The last row's ordinal equals the number of drives, because ordinals count from 1.
        QCOMPARE(t.cell(0, t.rowCount() - 1), QString::number(routes.size()));
        // Ten characters, as in 15.12.2013: the table keeps the stored date without the trailing
        // dot that the printout adds.
        QCOMPARE(t.cell(1, 1).size(), 10); // the date as stored
    }
    // In layout B, columns 1 to 4 of the Pula row hold the date, the make, the plate and the last
    // value passed to addDrive.
    if (layoutB && routes.contains(u"Pula"_s))
        QCOMPARE(t.rowTexts(routes.indexOf(u"Pula"_s) + 1).mid(1, 4),
                 (QStringList{u"15.12.2013"_s, u"Fiat"_s, u"ZG-1-A"_s, u"8-9"_s}));
}

void LokoReportsTest::inputsFollowTheKind()
{
    LokoRun r;
    r.start();
    // Before the first "Kreiranje": layout A's titles and one empty row, kind 1 chosen.
    QCOMPARE(r.l().table(u"sg_izvjestaj").colCount(), 13);
    QCOMPARE(r.l().value(u"rg_opcije"), 0.0);
    // For each kind: whether the month spinner is enabled, and whether the two employee fields
    // are; kind 2 needs neither, kind 5 needs both.
    const bool expected[5][2] = {{true, false}, {false, false}, {false, true}, {true, false}, {true, true}};
    for (int kind = 0; kind < 5; ++kind) {
        r.l().click(QString(u"rg_opcije_"_s + QString::number(kind)));
        QCOMPARE(r.l().isEnabled(u"se_mjesec"), expected[kind][0]);
        QCOMPARE(r.l().isEnabled(u"ed_djelatnik_izv"), expected[kind][1]);
        QCOMPARE(r.l().isEnabled(u"cb_djelatnik_izv"), expected[kind][1]);
    }
    // The settlement date starts as 14 May 2013, the same day the window test's new drive gets.
    QCOMPARE(r.l().date(u"de_obracun"), QDate(2013, 5, 14));
}

void LokoReportsTest::buildingKeepsTheChosenVehicle()
{
    LokoRun r;
    writeLog(r);
    // A drive whose vehicle is gone prints without make and plate.
    GridTable& log = r.l().table(u"sg_evidencija");
    // No vehicle has number 999, so this logged drive loses its make and plate in the report.
    log.setCell(loko::DriveVehicle, 0, u"999"_s);
    r.chooseVehicle(u"Opel"_s, u"ZG-2-B"_s);
    r.l().setValue(u"se_mjesec", 3);
    r.l().click(u"Button1");
    // Row 1 of the report is the 01.03.2013 drive that was given vehicle 999: its date is shown,
    // while its make and plate are empty.
    QCOMPARE(r.l().table(u"sg_izvjestaj").rowTexts(1).mid(1, 3),
             (QStringList{u"01.03.2013"_s, QString(), QString()}));
    // Building a kind-2 report afterwards must not switch the drive page to another vehicle: the
    // chosen vehicle's make and its two drives stay in place.
    r.l().click(u"rg_opcije_1");
    r.l().click(u"Button1");
    QCOMPARE(r.l().text(u"ed_marka"), u"Opel"_s);
    QCOMPARE(r.l().items(u"cb_voznje_vozilo").size(), 2);
}

void LokoReportsTest::titles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    // The whole-year kinds 2 and 3 name the settlement date in the title; the monthly kinds 1, 4
    // and 5 name the month and the year.
    QTest::newRow("1") << 1 << u"Obračun loko-vožnje za 3. mjesec 2013. godine"_s;
    QTest::newRow("2") << 2
                       << u"Obračun loko-vožnje za vozilo marke Fiat, reg. oznaka ZG-1-A na 30.06.2013."_s;
    QTest::newRow("3") << 3 << u"Obračun loko-vožnje za djelatnika Ana na 30.06.2013."_s;
    QTest::newRow("4")
        << 4 << u"Obračun loko-vožnje za vozilo marke Fiat, reg. oznaka ZG-1-A za 3. mjesec 2013. godine"_s;
    QTest::newRow("5") << 5 << u"Obračun loko-vožnje za djelatnika Ana za 3. mjesec 2013. godine"_s;
}

void LokoReportsTest::titles()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    LokoRun r;
    writeLog(r);
    r.chooseVehicle(u"Fiat"_s, u"ZG-1-A"_s);
    r.l().click(QString(u"rg_opcije_"_s + QString::number(kind - 1)));
    r.l().setValue(u"se_mjesec", 3);
    r.l().setText(u"ed_djelatnik_izv", u"Ana"_s);
    r.l().setDate(u"de_obracun", QDate(2013, 6, 30));
    r.l().click(u"Button1");
    // Button2 prints; here the print is recorded as a preview, so exactly one preview is expected,
    // with this title and with the title among its page texts.
    r.l().click(u"Button2");
    QCOMPARE(r.tmp.dialogs.previews.size(), 1);
    QCOMPARE(r.tmp.dialogs.previews.first().title, title);
    QVERIFY(allTexts(r.tmp.dialogs.previews.first().pages).contains(title));
}

void LokoReportsTest::printedPages()
{
    LokoRun r;
    writeLog(r);
    r.l().setValue(u"se_mjesec", 3);
    r.l().setDate(u"de_obracun", QDate(2013, 6, 30));
    r.l().click(u"Button1");
    // March on the default kind 1 fits on one page.
    const QList<LaidOutPage> pages = r.l().reports().pages();
    QCOMPARE(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    QCOMPARE(page.layout.orientation(), QPageLayout::Landscape);
    // 842 points is the long side of A4, so the page is landscape in its size as well as in its
    // orientation flag.
    QCOMPARE(page.layout.fullRectPoints().width(), 842);
    const QStringList texts = page.texts();
    for (const QString& expected :
         {u"Primjer d.o.o."_s, u"Ilica 1; 10000 Zagreb"_s, u"OIB: 12345678901"_s, u"Rbr."_s, u"Reg. oznaka"_s,
          u"Brojač - do"_s, u"1."_s, u"2."_s, u"01.03.2013."_s, u"31.03.2013."_s, u"UKUPNO:"_s, u"1.055,75"_s,
          u"Datum obračuna:"_s, u"30.06.2013."_s, u"Kontrolirao:"_s, u"Potpis odgovorne osobe:"_s})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // Columns where layout B puts them, from the 10 mm margin (inside a 0,3 mm padding).
    for (const LaidOutItem& item : page.items) {
        // Layout B's description column starts 245 mm from the 10 mm margin, and its text starts
        // 0.3 mm further in.
        if (item.text == u"Opis posla")
            QVERIFY(qAbs(item.rect.left() - (10 + 245.0 + 0.3)) < 0.01);
        // The printed date, with its trailing dot, starts 8.2 mm from the margin.
        if (item.text == u"01.03.2013.")
            QVERIFY(qAbs(item.rect.left() - (10 + 8.2 + 0.3)) < 0.01);
    }
}

void LokoReportsTest::printsTheLayoutAsBuilt()
{
    LokoRun r;
    writeLog(r);
    // Kind 2 built for the chosen vehicle gives layout A; then kind 1 is chosen without building
    // again.
    r.l().click(u"rg_opcije_1");
    r.l().click(u"Button1"); // layout A: no make, no plate
    r.l().click(u"rg_opcije_0");
    // Printing follows the table as it was last built, so no make heading appears although the
    // radio now stands on a layout-B kind.
    const QStringList texts = allTexts(r.l().reports().pages());
    QVERIFY(!texts.contains(u"Marka"_s));
    QVERIFY(texts.contains(u"Rijeka"_s));
    QVERIFY(texts.contains(u"Opis posla"_s));
}

void LokoReportsTest::euroRateHeadFitsItsColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("left"); // of the rate column, from the margin
    // The rate column of layout B lies 12.2 mm further right than that of layout A.
    QTest::newRow("layout A") << 2 << 174.6;
    QTest::newRow("layout B") << 1 << 186.8;
}

void LokoReportsTest::euroRateHeadFitsItsColumn()
{
    QFETCH(int, kind);
    QFETCH(qreal, left);
    LokoRun r;
    // The run starts with 2023 passed to start, and the heading found below must then read EUR/km.
    r.start(2023);
    r.l().click(QString(u"rg_opcije_"_s + QString::number(kind - 1)));
    r.l().click(u"Button1");
    const QList<LaidOutPage> pages = r.l().reports().pages();
    const LaidOutItem* head = nullptr;
    // The last item starting with EUR/ is taken; if there is none, the null check that follows
    // fails the test.
    for (const LaidOutItem& item : pages.first().items)
        if (item.text.startsWith(u"EUR/"))
            head = &item;
    QVERIFY(head);
    // On one line, smaller than the other heads, in its 9,5 mm column where it was.
    QCOMPARE(head->text, u"EUR/km"_s);
    QVERIFY(head->font.pointSize < 8);
    QVERIFY(qAbs(head->rect.left() - (10 + left + 0.3)) < 0.01);
    // The column is 9.5 mm wide, and 0.3 mm of padding on each side leaves 8.9 mm for the text,
    // plus 0.01 for rounding.
    QVERIFY(head->rect.width() <= 9.5 - 0.6 + 0.01);
    // No overflow flag is set: the smaller font lets the whole heading fit.
    QVERIFY(!(head->flags & LaidOutItem::Overflow));
}

void LokoReportsTest::landscapePdf()
{
    LokoRun r;
    writeLog(r);
    r.l().click(u"Button1");
    const QString pdf = r.tmp.root() + u"loko.pdf"_s;
    // The PDF is written before the pdfinfo check, so writePdf runs even where the check is
    // skipped.
    ReportPainter::writePdf(pdf, r.l().reports().pages(), r.l().reports().title());
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QProcess process;
    process.start(pdfinfo, {pdf});
    QVERIFY(process.waitForFinished(30000));
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // pdfinfo gives the width first: 842 × 595 points is A4 with the long side across.
    QVERIFY2(info.contains(u"Page size:       842 x 595 pts (A4)"_s), qPrintable(info));
}

void LokoReportsTest::printingReadsPastAnUnreadDrive_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QStringList>("messages");
    // Printing for the second row's employee needs nothing from the first row, so it succeeds
    // without a message.
    QTest::newRow("without it") << u"Ivo"_s << QStringList();
    // The report itself still refuses what it cannot read.
    QTest::newRow("with it") << u"Ana"_s
                             << QStringList{u"'12a' is not a valid floating point value"_s,
                                            u"Ispis nije napravljen zbog gornje pogreške."_s};
}

void LokoReportsTest::printingReadsPastAnUnreadDrive()
{
    QFETCH(QString, person);
    QFETCH(QStringList, messages);
    LokoRun r;
    r.start();
    // The application is closed before the log is written, so the file below is what the printer
    // reads.
    r.app.reset();
    // The first drive, the one the window would show, does not read back.
    r.tmp.write(u"KVA_LOK/100_2013_evd.txt"_s, "14,2\r\n0,0,1\r\n1,0,31.02.2013\r\n2,0,Ana\r\n5,0,12a\r\n"
                                               "0,1,2\r\n1,1,01.03.2013\r\n2,1,Ivo\r\n5,1,5,00\r\n");
    Environment env = r.tmp.environment();
    // The printer is a second Application on the same data root, with readOnly set on its
    // environment.
    env.readOnly = true;
    Application printer(env);
    PrintRequest request;
    request.what = PrintRequest::Loko;
    // The same three values that --print-loko takes: 100, 2013 and kind 3, which selects by
    // employee; the employee goes in person.
    request.arguments = QStringList{u"100"_s, u"2013"_s, u"3"_s};
    request.person = person;
    request.pdf = r.tmp.root() + u"loko.pdf"_s;
    const int status = runPrintCommand(printer, request);
    // A refusal shows the parse error and then the message that nothing was printed; a success
    // shows no message.
    QCOMPARE(r.tmp.dialogs.messages, messages);
    QCOMPARE(status, messages.isEmpty() ? 0 : 1);
    // A written PDF starts with %PDF; on refusal there is no such file.
    QCOMPARE(test::readFile(request.pdf).startsWith("%PDF"), messages.isEmpty());
}

} // namespace selvana

QTEST_MAIN(selvana::LokoReportsTest)
#include "tst_lokoreports.moc"
