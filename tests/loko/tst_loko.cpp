// The "Loko-vožnja" window's model: vehicles, the drive log, its formulas and remembered
// lists, binding to the main window's subject and year, and what reaches the files.
#include "LokoRun.h"
#include "TestFiles.h"
#include "forms/ChoiceList.h"
#include "loko/LokoColumns.h"
#include "storage/GridTable.h"
#include "storage/TableFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace selvana {

using test::LokoRun;
using test::readFile;

namespace {

const QString kLongRefusal =
    u"Kako su već evidentirane loko-vožnje za vozilo koje se želi ukloniti, \r\nprogram ne može obrisati "
    u"vozilo "
    u"dok se prije toga ne obrišu i\r\nloko-vožnje vezane za to vozilo.\r\nVidjeti listu \"loko-vožnje za "
    u"odabrano vozilo\"."_s;

// What the user types into which number field, in order.
using Typed = QList<std::pair<QString, double>>;

QStringList column(const GridTable& t, int c)
{
    return t.ColumnTexts(c);
}

// The cell lines of a table file's row, as written.
QByteArray rowLines(const QByteArray& file, int row)
{
    QByteArray out;
    for (const QByteArray& line : file.split('\n')) {
        const QList<QByteArray> parts = line.split(',');
        if (parts.size() >= 3 && parts[1] == QByteArray::number(row) && !line.startsWith("cw"))
            out += line + '\n';
    }
    return out;
}

} // namespace

class LokoTest : public QObject {
    Q_OBJECT
private slots:
    void vehicleNumbersAndPlates();
    void deletingVehicles();
    void deletingRefusedWhileAnyYearHasDrives();
    void driveStoredByteForByte();
    void formulas_data();
    void formulas();
    void driveListsAndOpening();
    void driveListsFollowEachChange();
    void deletedDriveStaysDeleted();
    void failedLogWriteKeepsTheDrives();
    void failedVehicleWrite_data();
    void failedVehicleWrite();
    void badStoredDateChangesNothing();
    void unreadDriveIsNeverSavedOver_data();
    void unreadDriveIsNeverSavedOver();
    void vehicleSaveWithBadRowNumber();
    void rememberedLists();
    void rebindsToSubjectAndYear();
    void unstorableTextRefused_data();
    void unstorableTextRefused();
    void corruptFilesOpenAsFarAsReadable();
};

void LokoTest::vehicleNumbersAndPlates()
{
    LokoRun r;
    r.start();
    r.addVehicle(u"Škoda"_s, u"ZG-123-AB"_s, u"Ana"_s);
    r.addVehicle(u"Fiat"_s, u"ZG-456-CD"_s, u"Ivo"_s);
    r.addVehicle(u"Opel"_s, u"ST-1-A"_s);
    const GridTable& t = r.l().table(u"sg_vozila");
    QCOMPARE(column(t, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(column(t, 1), (QStringList{u"100"_s, u"101"_s, u"102"_s}));
    // Sorted without regard to case, Croatian order: Š after S.
    QCOMPARE(r.l().items(u"cb_vozila"),
             (QStringList{u"Fiat - ZG-456-CD - Ivo"_s, u"Opel - ST-1-A - "_s, u"Škoda - ZG-123-AB - Ana"_s}));
    QCOMPARE(r.l().text(u"cb_vozila"), QString());

    // The same plate is refused; one differing in case is another plate.
    r.addVehicle(u"Kia"_s, u"ZG-123-AB"_s);
    QCOMPARE(r.tmp.dialogs.messages, QStringList{u"Ova registarska oznaka već postoji."_s});
    QCOMPARE(t.rowCount(), 3);
    r.addVehicle(u"Kia"_s, u"zg-123-ab"_s);
    QCOMPARE(t.rowCount(), 4);

    // Deleting the largest number frees it.
    r.chooseVehicle(u"Kia"_s, u"zg-123-ab"_s);
    r.l().click(u"fcShapeBtn25");
    r.chooseVehicle(u"Fiat"_s, u"ZG-456-CD"_s);
    r.addVehicle(u"Seat"_s, u"RI-9-X"_s);
    QCOMPARE(t.cell(loko::VehicleNumber, 3), u"103"_s);
    // The vehicle added is the one its fields show: "Spremi" must not write it over Fiat.
    QCOMPARE(t.currentRow(), 3);
    r.l().setText(u"ed_vlasnik", u"Marko"_s);
    r.l().click(u"fcShapeBtn26");
    r.start();
    const GridTable& reloaded = r.l().table(u"sg_vozila");
    QCOMPARE(reloaded.rowTexts(1),
             (QStringList{u"2"_s, u"101"_s, u"Fiat"_s, u"ZG-456-CD"_s, QString(), u"Ivo"_s, QString()}));
    QCOMPARE(reloaded.rowTexts(3),
             (QStringList{u"4"_s, u"103"_s, u"Seat"_s, u"RI-9-X"_s, QString(), u"Marko"_s, QString()}));
    QCOMPARE(reloaded.rowCount(), 4);
}

void LokoTest::deletingVehicles()
{
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addVehicle(u"Opel"_s, u"B"_s);
    // Cancel keeps it.
    r.tmp.dialogs.answer(false);
    r.l().click(u"fcShapeBtn25");
    QCOMPARE(r.l().table(u"sg_vozila").rowCount(), 2);
    QCOMPARE(r.tmp.dialogs.confirmations.last(),
             u"Brisanje vozila|Ako želite obrisati odabrano vozilo, pritisnite \"OK\"."_s);

    r.chooseVehicle(u"Fiat"_s, u"A"_s);
    r.l().click(u"fcShapeBtn25");
    QCOMPARE(r.l().items(u"cb_vozila"), QStringList{u"Opel - B - "_s});
    QCOMPARE(r.l().text(u"ed_marka"), u"Opel"_s); // the next row took its place
    r.l().click(u"fcShapeBtn25");
    // The last vehicle leaves the empty table and no file, without a message.
    QVERIFY(!r.l().table(u"sg_vozila").hasData());
    QVERIFY(!QFile::exists(r.lokoFile(u"100_vozila.vzl"_s)));
    QCOMPARE(r.l().text(u"ed_marka"), QString());
    QCOMPARE(r.tmp.dialogs.messages, QStringList());
}

void LokoTest::deletingRefusedWhileAnyYearHasDrives()
{
    LokoRun r;
    r.start(2012);
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addVehicle(u"Opel"_s, u"B"_s);
    r.chooseVehicle(u"Opel"_s, u"B"_s);
    r.addDrive({u"03.02.2012"_s, u"Ana"_s, 100, 150, 2});
    r.open(2013);
    r.chooseVehicle(u"Opel"_s, u"B"_s);
    QCOMPARE(r.l().items(u"cb_voznje_vozilo"), QStringList()); // nothing in 2013

    // Drives of another year keep the vehicle.
    r.l().click(u"fcShapeBtn25");
    QCOMPARE(r.tmp.dialogs.messages.last(), kLongRefusal + u"\r\nGodine s loko-vožnjama tog vozila: 2012."_s);
    QCOMPARE(r.l().table(u"sg_vozila").rowCount(), 2);

    // So do drives of the open year, even before they are saved.
    r.chooseVehicle(u"Fiat"_s, u"A"_s);
    r.l().click(u"fcShapeBtn1");
    r.l().click(u"fcShapeBtn25");
    QCOMPARE(r.tmp.dialogs.messages.last(), kLongRefusal + u"\r\nGodine s loko-vožnjama tog vozila: 2013."_s);

    // Without drives anywhere it goes.
    r.tmp.dialogs.answer(true);
    r.l().click(u"fcShapeBtn2");
    r.l().click(u"fcShapeBtn25");
    QCOMPARE(r.l().items(u"cb_vozila"), QStringList{u"Opel - B - "_s});
}

void LokoTest::driveStoredByteForByte()
{
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    // "Spremi" on an empty log numbers the drive 1.
    r.l().setText(u"evd_1", u"15.03.2013"_s);
    r.l().setText(u"ed_evd_djelatnik", u"Ana Šimić"_s);
    r.l().setValue(u"ce_brojac_od", 12345);
    r.l().setValue(u"ce_brojac_do", 12400);
    r.l().setValue(u"ce_kn_km", 2);
    r.l().setValue(u"ce_ostali", 10);
    r.l().setText(u"ed_evd_posao", u"Dostava, pošta"_s);
    r.l().setText(u"ed_evd_relacija", u"Zagreb - Sesvete"_s);
    r.l().setText(u"evd_vrijeme", u"8-10"_s);
    r.l().click(u"fcShapeBtn3");
    const QString file = r.lokoFile(u"100_2013_evd.txt"_s);
    QByteArray expected = "0,0,1\r\n1,0,15.03.2013\r\n2,0,Ana \x8Aimi\xE6\r\n3,0,12.345\r\n4,0,12.400\r\n"
                          "5,0,55,00\r\n6,0,2,00\r\n7,0,110,00\r\n8,0,10,00\r\n9,0,120,00\r\n"
                          "10,0,Dostava, po\x9Ata\r\n11,0,Zagreb - Sesvete\r\n12,0,8-10\r\n13,0,100\r\n";
    QCOMPARE(rowLines(readFile(file), 0), expected);
    QVERIFY(readFile(file).startsWith("14,1\r\ncw 0,64\r\n"));

    // An amount with grouping, an other cost without.
    r.l().click(u"fcShapeBtn1");
    QCOMPARE(r.l().table(u"sg_evidencija").cell(0, 1), u"2"_s);
    QCOMPARE(r.l().text(u"evd_1"), u"14.05.2013"_s); // cleared to today
    r.l().setValue(u"ce_iznos", 1234.5);
    r.l().setValue(u"ce_ostali", 1234.5);
    r.l().click(u"fcShapeBtn3");
    const QByteArray second = rowLines(readFile(file), 1);
    QVERIFY2(second.contains("7,1,1.234,50\r\n") && second.contains("8,1,1234,50\r\n") &&
                 second.contains("9,1,2.469,00\r\n"),
             second.constData());
}

void LokoTest::formulas_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QStringList>("shown"); // km, amount, total
    QTest::newRow("odometer") << Typed{{u"ce_brojac_od"_s, 12345},
                                       {u"ce_brojac_do"_s, 12400},
                                       {u"ce_kn_km"_s, 2}}
                              << QStringList{u"55,00"_s, u"110,00"_s, u"110,00"_s};
    QTest::newRow("other cost") << Typed{{u"ce_brojac_do"_s, 10},
                                         {u"ce_kn_km"_s, 2.5},
                                         {u"ce_ostali"_s, 7.25}}
                                << QStringList{u"10,00"_s, u"25,00"_s, u"32,25"_s};
    QTest::newRow("typed amount stays")
        << Typed{{u"ce_brojac_do"_s, 55}, {u"ce_kn_km"_s, 2}, {u"ce_iznos"_s, 99}}
        << QStringList{u"55,00"_s, u"99,00"_s, u"99,00"_s};
    QTest::newRow("until km changes")
        << Typed{{u"ce_brojac_do"_s, 55}, {u"ce_kn_km"_s, 2}, {u"ce_iznos"_s, 99}, {u"ce_brojac_od"_s, 5}}
        << QStringList{u"50,00"_s, u"100,00"_s, u"100,00"_s};
    QTest::newRow("typed km") << Typed{{u"ce_kn_km"_s, 1.5}, {u"ce_brojac_km"_s, 33}}
                              << QStringList{u"33,00"_s, u"49,50"_s, u"49,50"_s};
    QTest::newRow("end below start") << Typed{{u"ce_brojac_od"_s, 100},
                                              {u"ce_brojac_do"_s, 90},
                                              {u"ce_kn_km"_s, 2}}
                                     << QStringList{u"-10,00"_s, u"-20,00"_s, u"-20,00"_s};
    QTest::newRow("rounding half up") << Typed{{u"ce_brojac_do"_s, 3}, {u"ce_kn_km"_s, 0.335}}
                                      << QStringList{u"3,00"_s, u"1,02"_s, u"1,02"_s};
}

void LokoTest::formulas()
{
    QFETCH(Typed, typed);
    QFETCH(QStringList, shown);
    LokoRun r;
    r.start();
    for (const auto& [field, value] : typed)
        r.l().setValue(field, value);
    QCOMPARE((QStringList{r.l().text(u"ce_brojac_km"), r.l().text(u"ce_iznos"), r.l().text(u"ce_ukupno")}),
             shown);
}

void LokoTest::driveListsAndOpening()
{
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addVehicle(u"Opel"_s, u"B"_s);
    r.chooseVehicle(u"Fiat"_s, u"A"_s);
    r.addDrive({u"15.03.2013"_s, u"ana"_s, 0, 10, 1, 0, u"Split"_s});
    r.chooseVehicle(u"Opel"_s, u"B"_s);
    r.addDrive({u"02.01.2013"_s, u"Ana"_s, 0, 20, 1, 0, u"Rijeka"_s});
    r.addDrive({u"31.12.2013"_s, u"Ivo"_s, 0, 30, 1, 0, u"Pula"_s});
    // Month first, sorted without regard to case.
    QCOMPARE(r.l().items(u"cb_evidencija"),
             (QStringList{u"Ana // 01.02.2013. // Rijeka"_s, u"ana // 03.15.2013. // Split"_s,
                          u"Ivo // 12.31.2013. // Pula"_s}));
    QCOMPARE(r.l().items(u"cb_voznje_vozilo"),
             (QStringList{u"Ana // 01.02.2013. // Rijeka"_s, u"Ivo // 12.31.2013. // Pula"_s}));

    // Opening a drive of the other vehicle shows it and keeps the chosen vehicle...
    r.l().choose(u"cb_evidencija", u"ana // 03.15.2013. // Split"_s);
    QCOMPARE(r.l().text(u"ed_evd_relacija"), u"Split"_s);
    QCOMPARE(r.l().text(u"ce_brojac_km"), u"10,00"_s);
    QCOMPARE(r.l().text(u"ed_marka"), u"Opel"_s);
    // ...and saving it moves it to that vehicle.
    r.l().click(u"fcShapeBtn3");
    QCOMPARE(r.l().items(u"cb_voznje_vozilo").size(), 3);
    QCOMPARE(r.l().table(u"sg_evidencija").cell(loko::DriveVehicle, 0), u"101"_s);

    r.l().choose(u"cb_voznje_vozilo", u"Ivo // 12.31.2013. // Pula"_s);
    QCOMPARE(r.l().text(u"evd_1"), u"31.12.2013"_s);
    QCOMPARE(r.l().table(u"sg_evidencija").currentRow(), 2);
}

void LokoTest::driveListsFollowEachChange()
{
    // The lists take each added, saved or deleted drive to its place; a change of the log
    // made elsewhere is picked up at the next change made here.
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addVehicle(u"Opel"_s, u"B"_s);
    r.chooseVehicle(u"Fiat"_s, u"A"_s);
    r.addDrive({u"15.03.2013"_s, u"Ana"_s, 0, 10, 1, 0, u"Split"_s});
    r.addDrive({u"01.02.2013"_s, u"Ljubo"_s, 0, 10, 1, 0, u"Pula"_s});
    r.addDrive({u"15.03.2013"_s, u"ana"_s, 0, 10, 1, 0, u"Split"_s}); // equal but for case: after
    r.chooseVehicle(u"Opel"_s, u"B"_s);
    r.addDrive({u"01.02.2013"_s, u"Lz"_s, 0, 10, 1, 0, u"Pag"_s});
    const auto& all = r.l().get<ChoiceList>(u"cb_evidencija");
    int refills = 0;
    connect(&all, &ChoiceList::entriesChanged, this, [&] { ++refills; });
    QCOMPARE(r.l().items(u"cb_evidencija"),
             (QStringList{u"Ana // 03.15.2013. // Split"_s, u"ana // 03.15.2013. // Split"_s,
                          u"Lz // 02.01.2013. // Pag"_s, u"Ljubo // 02.01.2013. // Pula"_s}));
    QCOMPARE(r.l().items(u"cb_voznje_vozilo"), QStringList{u"Lz // 02.01.2013. // Pag"_s});

    // A job changes no entry: nothing is refilled.
    r.l().choose(u"cb_evidencija", u"Ljubo // 02.01.2013. // Pula"_s);
    r.l().setText(u"ed_evd_posao", u"Sastanak"_s);
    r.l().click(u"fcShapeBtn3");
    QCOMPARE(refills, 0);
    // Saved under another name (and so to the chosen vehicle), it moves.
    r.l().setText(u"ed_evd_djelatnik", u"Čedo"_s);
    r.l().click(u"fcShapeBtn3");
    QCOMPARE(r.l().items(u"cb_evidencija"),
             (QStringList{u"Ana // 03.15.2013. // Split"_s, u"ana // 03.15.2013. // Split"_s,
                          u"Čedo // 02.01.2013. // Pula"_s, u"Lz // 02.01.2013. // Pag"_s}));
    QCOMPARE(r.l().items(u"cb_voznje_vozilo"),
             (QStringList{u"Čedo // 02.01.2013. // Pula"_s, u"Lz // 02.01.2013. // Pag"_s}));
    r.l().choose(u"cb_evidencija", u"Ana // 03.15.2013. // Split"_s);
    r.l().click(u"fcShapeBtn2");
    r.addDrive({u"15.03.2013"_s, u"ANA"_s, 0, 10, 1, 0, u"Split"_s});
    QCOMPARE(r.l().items(u"cb_evidencija"),
             (QStringList{u"ana // 03.15.2013. // Split"_s, u"ANA // 03.15.2013. // Split"_s,
                          u"Čedo // 02.01.2013. // Pula"_s, u"Lz // 02.01.2013. // Pag"_s}));
    QCOMPARE(r.l().text(u"cb_evidencija"), QString());

    // Written into the log from outside the window: shown with the next drive saved.
    r.l().table(u"sg_evidencija").setCell(loko::DriveEmployee, 1, u"Žarko"_s);
    r.l().choose(u"cb_evidencija", u"Lz // 02.01.2013. // Pag"_s);
    r.l().click(u"fcShapeBtn3");
    QCOMPARE(r.l().items(u"cb_evidencija"),
             (QStringList{u"ANA // 03.15.2013. // Split"_s, u"Čedo // 02.01.2013. // Pula"_s,
                          u"Lz // 02.01.2013. // Pag"_s, u"Žarko // 03.15.2013. // Split"_s}));
    r.start();
    QCOMPARE(r.l().items(u"cb_evidencija"),
             (QStringList{u"ANA // 03.15.2013. // Split"_s, u"Čedo // 02.01.2013. // Pula"_s,
                          u"Lz // 02.01.2013. // Pag"_s, u"Žarko // 03.15.2013. // Split"_s}));
}

void LokoTest::deletedDriveStaysDeleted()
{
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addDrive({u"01.03.2013"_s, u"Ana"_s, 0, 10, 1});
    r.addDrive({u"02.03.2013"_s, u"Ivo"_s, 0, 20, 1});
    r.tmp.dialogs.answer(false);
    r.l().click(u"fcShapeBtn2");
    QCOMPARE(r.l().table(u"sg_evidencija").rowCount(), 2);
    QCOMPARE(r.tmp.dialogs.confirmations.last(),
             u"Brisanje zapisa u evidenciji|Ako želite obrisati odabrani zapis, pritisnite \"OK\"."_s);

    r.l().choose(u"cb_evidencija", u"Ana // 03.01.2013. // "_s);
    r.l().click(u"fcShapeBtn2");
    // The next drive becomes current and is shown; the file has lost the drive at once.
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"Ivo"_s);
    r.start(); // closed without any later "Spremi"
    QCOMPARE(r.l().items(u"cb_evidencija"), QStringList{u"Ivo // 03.02.2013. // "_s});
    // The fields show the first drive after opening, so "Spremi" rewrites it unchanged.
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"Ivo"_s);

    r.tmp.dialogs.answer(true);
    r.l().click(u"fcShapeBtn2");
    QVERIFY(!r.l().table(u"sg_evidencija").hasData());
    QCOMPARE(r.l().items(u"cb_evidencija"), QStringList());
    r.start();
    QVERIFY(!r.l().table(u"sg_evidencija").hasData());
}

void LokoTest::failedLogWriteKeepsTheDrives()
{
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addDrive({u"01.03.2013"_s, u"Ana"_s, 0, 10, 1});
    r.addDrive({u"02.03.2013"_s, u"Ivo"_s, 0, 20, 1});
    // A folder in the log's place: the file cannot be written.
    const QString file = r.lokoFile(u"100_2013_evd.txt"_s);
    const QByteArray saved = readFile(file);
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));

    r.l().choose(u"cb_evidencija", u"Ana // 03.01.2013. // "_s);
    r.l().click(u"fcShapeBtn2");
    QCOMPARE(r.tmp.dialogs.messages, QStringList{u"Cannot Create "_s + file});
    // The log is as its file: Ana's drive still there, current and on show.
    QCOMPARE(column(r.l().table(u"sg_evidencija"), loko::DriveEmployee), (QStringList{u"Ana"_s, u"Ivo"_s}));
    QCOMPARE(r.l().table(u"sg_evidencija").currentRow(), 0);
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"Ana"_s);
    QCOMPARE(r.l().items(u"cb_evidencija").size(), 2);

    // A failed "Spremi" is reported too; once the disk takes it, the next one writes both drives
    // as they were, Ivo's not overwritten by Ana's fields.
    r.l().click(u"fcShapeBtn3");
    QCOMPARE(r.tmp.dialogs.messages.size(), 2);
    QVERIFY(QDir(file).removeRecursively());
    r.l().click(u"fcShapeBtn3");
    QCOMPARE(r.tmp.dialogs.messages.size(), 2);
    QCOMPARE(readFile(file), saved);
}

void LokoTest::failedVehicleWrite_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("makes"); // in the table in memory afterwards
    QTest::newRow("Dodaj") << u"fcShapeBtn24"_s << QStringList{u"Fiat"_s, u"Opel"_s, u"Kia"_s};
    QTest::newRow("Spremi") << u"fcShapeBtn26"_s << QStringList{u"Fiat"_s, u"Kia"_s};
    QTest::newRow("Obriši") << u"fcShapeBtn25"_s << QStringList{u"Fiat"_s};
}

void LokoTest::failedVehicleWrite()
{
    QFETCH(QString, button);
    QFETCH(QStringList, makes);
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addVehicle(u"Opel"_s, u"B"_s);
    r.chooseVehicle(u"Opel"_s, u"B"_s);
    const QString file = r.lokoFile(u"100_vozila.vzl"_s);
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));

    r.l().setText(u"ed_marka", u"Kia"_s);
    r.l().setText(u"ed_reg", u"C"_s);
    r.l().click(button);
    // The table layer's reason, then the window's own message; the change stays for another try.
    QCOMPARE(r.tmp.dialogs.messages,
             (QStringList{u"Cannot Create "_s + file, u"Program ne može spremiti \"sg_vozila\"."_s}));
    QCOMPARE(column(r.l().table(u"sg_vozila"), loko::VehicleMake), makes);
    QCOMPARE(r.l().items(u"cb_vozila").size(), makes.size());
}

void LokoTest::badStoredDateChangesNothing()
{
    LokoRun r;
    r.tmp.write(u"KVA_LOK/100_2013_evd.txt"_s, "14,3\r\n0,0,1\r\n1,0,15.03.2013\r\n2,0,Ana\r\n"
                                               "0,1,2\r\n1,1,31.02.2013\r\n2,1,Ivo\r\n"
                                               "0,2,3\r\n1,2,1.3.2013\r\n");
    r.start();
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"Ana"_s);
    r.l().choose(u"cb_evidencija", u"Ivo // 02.31.2013. // "_s);
    QCOMPARE(r.tmp.dialogs.messages, QStringList{u"'31.02.2013' nije ispravan datum."_s});
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"Ana"_s);
    QCOMPARE(r.l().table(u"sg_evidencija").currentRow(), 0);

    // A number that is no number stops the same way.
    r.l().table(u"sg_evidencija").setCell(loko::DriveAmount, 0, u"12a"_s);
    r.l().choose(u"cb_evidencija", u"Ana // 03.15.2013. // "_s);
    QCOMPARE(r.tmp.dialogs.messages.size(), 2);
    QCOMPARE(r.l().table(u"sg_evidencija").currentRow(), 0);
}

void LokoTest::unreadDriveIsNeverSavedOver_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("deleteFirst"); // the unread drive becomes current by deleting the one before
    const QByteArray bad = "0,0,1\r\n1,0,31.02.2013\r\n2,0,Ana\r\n13,0,100\r\n";
    const QByteArray good = "0,0,1\r\n1,0,01.03.2013\r\n2,0,Ivo\r\n13,0,100\r\n";
    QByteArray badSecond = bad;
    badSecond.replace(",0,", ",1,").replace("0,1,1", "0,1,2");
    QTest::newRow("at opening") << "14,1\r\n" + bad << false;
    QTest::newRow("after a deletion") << "14,2\r\n" + good + badSecond << true;
}

void LokoTest::unreadDriveIsNeverSavedOver()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, deleteFirst);
    LokoRun r;
    r.tmp.write(u"KVA_LOK/100_2013_evd.txt"_s, log);
    r.start();
    if (deleteFirst) {
        QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"Ivo"_s);
        r.l().click(u"fcShapeBtn2");
    }
    QCOMPARE(r.tmp.dialogs.messages, QStringList{u"'31.02.2013' nije ispravan datum."_s});
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), QString()); // the fields were cleared for it
    const QByteArray before = readFile(r.lokoFile(u"100_2013_evd.txt"_s));

    r.l().click(u"fcShapeBtn3");
    QCOMPARE(r.tmp.dialogs.messages.last(),
             u"Loko-vožnja broj "_s + r.l().table(u"sg_evidencija").cell(0, 0) +
                 u" nije prikazana jer njezin zapis nije ispravan, pa se ne sprema. Obrišite je ili otvorite "
                 u"drugu loko-vožnju."_s);
    QCOMPARE(readFile(r.lokoFile(u"100_2013_evd.txt"_s)), before);
    QCOMPARE(r.l().table(u"sg_evidencija").cell(loko::DriveEmployee, 0), u"Ana"_s);

    // A new drive is saved as usual, and so is the unread one's deletion.
    r.l().click(u"fcShapeBtn1");
    r.l().setText(u"ed_evd_djelatnik", u"Marko"_s);
    r.l().click(u"fcShapeBtn3");
    r.l().choose(u"cb_evidencija", u"Ana // 02.31.2013. // "_s);
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"Marko"_s);
    r.l().click(u"fcShapeBtn2"); // Marko's, the one on show
    QCOMPARE(column(r.l().table(u"sg_evidencija"), loko::DriveEmployee), QStringList{u"Ana"_s});
}

void LokoTest::vehicleSaveWithBadRowNumber()
{
    LokoRun r;
    const QByteArray stored = "7,1\r\n0,0,x1\r\n1,0,100\r\n2,0,Fiat\r\n3,0,A\r\n";
    r.tmp.write(u"KVA_LOK/100_vozila.vzl"_s, stored);
    r.start();
    QCOMPARE(r.l().text(u"ed_marka"), u"Fiat"_s);
    r.l().setText(u"ed_marka", u"Opel"_s);
    r.l().click(u"fcShapeBtn26");
    QCOMPARE(r.tmp.dialogs.messages.size(), 1);
    QVERIFY2(r.tmp.dialogs.messages.first().contains(u"'x1'"_s), qPrintable(r.tmp.dialogs.messages.first()));
    QCOMPARE(r.l().table(u"sg_vozila").rowTexts(0),
             (QStringList{u"x1"_s, u"100"_s, u"Fiat"_s, u"A"_s, QString(), QString(), QString()}));
    QCOMPARE(readFile(r.lokoFile(u"100_vozila.vzl"_s)), stored);
}

void LokoTest::rememberedLists()
{
    LokoRun r;
    r.start();
    for (const QString& name : {u"Ana"_s, u"ana"_s, u"Ana"_s, QString()}) {
        r.l().setText(u"ed_evd_djelatnik", name);
        r.l().leave(u"ed_evd_djelatnik");
    }
    r.l().setText(u"ed_evd_relacija", u"Zagreb - Split"_s);
    r.l().leave(u"ed_evd_relacija");
    QCOMPARE(r.l().items(u"cb_evd_djelatnik"), (QStringList{u"Ana"_s, u"ana"_s}));
    QCOMPARE(readFile(r.lokoFile(u"lok_djelatnici.txt"_s)),
             QByteArray("1,2\r\ncw 0,64\r\n0,0,Ana\r\n0,1,ana\r\n"));
    QVERIFY(QFile::exists(r.lokoFile(u"lok_relacije.txt"_s)));
    QVERIFY(!QFile::exists(r.lokoFile(u"lok_poslovi.txt"_s)));

    r.l().choose(u"cb_evd_djelatnik", u"ana"_s);
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"ana"_s);
    // Shared by every subject and year, and offered on the report page too.
    r.start(2014);
    QCOMPARE(r.l().items(u"cb_evd_relacija"), QStringList{u"Zagreb - Split"_s});
    QCOMPARE(r.l().items(u"cb_djelatnik_izv"), (QStringList{u"Ana"_s, u"ana"_s}));
    r.l().choose(u"cb_djelatnik_izv", u"Ana"_s);
    QCOMPARE(r.l().text(u"ed_djelatnik_izv"), u"Ana"_s);
}

void LokoTest::rebindsToSubjectAndYear()
{
    LokoRun r;
    r.start();
    r.addVehicle(u"Fiat"_s, u"A"_s);
    r.addDrive({u"01.03.2013"_s, u"Ana"_s, 0, 10, 1});
    QCOMPARE(r.l().text(u"lb_vozila"), u"VOZILA <Primjer d.o.o.><2013>"_s);
    QCOMPARE(r.app->main().status(1), u"Loko-vožnje otvorene."_s);
    QCOMPARE(r.app->main().hint(u"bt_loko"), u"Otvori loko-vožnje za odabranog subjekta i godinu"_s);

    // The same subject and year: everything as it was left.
    r.l().setText(u"ed_evd_djelatnik", u"neuneseno"_s);
    r.open(2013);
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), u"neuneseno"_s);

    // Another year: its (empty) log, the subject's vehicles.
    r.open(2014);
    QCOMPARE(r.l().text(u"lb_vozila"), u"VOZILA <Primjer d.o.o.><2014>"_s);
    QCOMPARE(r.l().items(u"cb_evidencija"), QStringList());
    QCOMPARE(r.l().items(u"cb_vozila"), QStringList{u"Fiat - A - "_s});
    QCOMPARE(r.l().text(u"ed_marka"), u"Fiat"_s);
    QCOMPARE(r.l().text(u"ed_evd_djelatnik"), QString());

    // Another subject: its own vehicles file.
    MainWindowModel& w = r.app->main();
    w.setText(u"ed_sb_naziv", u"Drugi d.o.o."_s);
    w.click(u"fcShapeBtn24");
    r.open(2013);
    QCOMPARE(r.l().text(u"lb_vozila"), u"VOZILA <Drugi d.o.o.><2013>"_s);
    QCOMPARE(r.l().items(u"cb_vozila"), QStringList());
    r.addVehicle(u"Kia"_s, u"C"_s);
    QVERIFY(QFile::exists(r.lokoFile(u"101_vozila.vzl"_s)));
}

void LokoTest::unstorableTextRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // how the message names the character
    QTest::newRow("TAB") << u"a\tb"_s << u"TAB"_s;
    QTest::newRow("line break") << u"a\r\nb"_s << u"novi red"_s;
    QTest::newRow("outside the code page") << u"日本"_s << u"日"_s;
    QTest::newRow("SOH") << u"a\x01"_s << u"kontrolni znak"_s;
    QTest::newRow("ESC") << u"\x1b[1m"_s << u"kontrolni znak"_s;
    QTest::newRow("NUL") << QString(u"a"_s + QChar(0)) << u"kontrolni znak"_s;
    QTest::newRow("DEL") << u"a\x7f"_s << u"kontrolni znak"_s;
    QTest::newRow("C1") << u"a\u0081"_s << u"kontrolni znak"_s; // the code page has a byte for it
}

void LokoTest::unstorableTextRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    LokoRun r;
    r.start();
    for (const QString& field :
         {u"ed_reg"_s, u"ed_evd_djelatnik"_s, u"evd_vrijeme"_s, u"ed_djelatnik_izv"_s}) {
        r.l().setText(field, u"ok"_s);
        r.tmp.dialogs.messages.clear();
        r.l().setText(field, typed);
        QCOMPARE(r.tmp.dialogs.messages, QStringList{u"Tekst sadrži znak koji se ne može spremiti: "_s +
                                                     shown + u". Uklonite ga i pokušajte ponovno."_s});
        QCOMPARE(r.l().text(field), u"ok"_s);
    }
}

void LokoTest::corruptFilesOpenAsFarAsReadable()
{
    LokoRun r;
    // A vehicle file cut off in the middle, a log without its count line.
    r.tmp.write(u"KVA_LOK/100_vozila.vzl"_s,
                "7,2\r\ncw 0,64\r\n0,0,1\r\n1,0,100\r\n2,0,Fiat\r\n3,0,A\r\n0,1,2\r\n1,1,1");
    r.tmp.write(u"KVA_LOK/100_2013_evd.txt"_s, "garbage\r\n");
    r.start();
    QCOMPARE(r.l().items(u"cb_vozila").size(), 2);
    QCOMPARE(r.l().text(u"ed_marka"), QString()); // "-  - " of the cut row sorts first
    QCOMPARE(r.tmp.dialogs.messages.size(), 1);
    QVERIFY2(r.tmp.dialogs.messages.first().contains(u"100_2013_evd.txt"_s),
             qPrintable(r.tmp.dialogs.messages.first()));
    QVERIFY(!r.l().table(u"sg_evidencija").hasData());
    // The unreadable log was moved aside before anything could be saved over it.
    QVERIFY(QFile::exists(r.lokoFile(u"100_2013_evd.txt.ostecen"_s)));
}

} // namespace selvana

QTEST_GUILESS_MAIN(selvana::LokoTest)
#include "tst_loko.moc"
