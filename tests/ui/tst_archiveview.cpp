/*
 * Drives the real main window on a temporary data root. After start, the test sets ed_sb_naziv and
 * clicks fcShapeBtn24, then closes the window, which writes the day's archive. That archive's
 * entries must equal, byte for byte, every file under the two data folders. The test then opens
 * the archive page through its buttons, checks the weekday list and the default option, picks a
 * weekday and an option, and restores, expecting one document back.
 */
#include "TempDataFolder.h"
#include "app/Application.h"
#include "maintenance/DailyArchive.h"
#include "maintenance/ZipReader.h"
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace selvana;
using namespace Qt::StringLiterals;

class ArchiveViewTest : public QObject {
    Q_OBJECT
private slots:
    void restoreFromTheRealWindow();
};

void ArchiveViewTest::restoreFromTheRealWindow()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    MainWindow window(app);
    QVERIFY(app.start());
    app.main().setText(u"ed_sb_naziv", u"Primjer d.o.o."_s);
    app.main().click(u"fcShapeBtn24");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Closing the real window writes the archive of the day (Tuesday, 14 May 2013).
    window.close();
    // Every data file, whole, and the data root it came from.
    QMap<QString, QByteArray> onDisk;
    // Keys are paths relative to each folder, the form in which they are compared with the
    // archive's entry names.
    for (const QString& folder : QStringList{tmp.dataFolder(), tmp.root() + u"KVA_LOK/"_s}) {
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            onDisk.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
        }
    }
    QVERIFY(onDisk.contains(u"subjekti.txt"_s));
    const ZipReader archive(tmp.root() + u"arhiva/arhiva_3.fxc"_s);
    QVERIFY(archive.isOpen());
    QMap<QString, QByteArray> archived;
    for (int i = 0; i < archive.entries().size(); ++i)
        archived.insert(archive.entries().at(i).name, archive.read(i).value_or("<oštećen>"));
    QCOMPARE(archived, onDisk);
    // The archive comment records the data root, compared here in canonical form.
    QCOMPARE(DailyArchive::origin(archive.comment()), QDir(tmp.root()).canonicalPath());
    window.show();

    QTest::mouseClick(window.findChild<QPushButton*>(u"bg_jahaci_8"_s), Qt::LeftButton);
    // "Arhiva" (bt_pst_arhiv), the second button of the sub-page row
    QTest::mouseClick(window.findChild<QPushButton*>(u"fcButtonGroup12_1"_s), Qt::LeftButton);
    auto* subPages = window.findChild<QStackedWidget*>(u"pc_pst_stranice"_s);
    // Both clicks must leave the sub-page stack on ts_pst_arhiv.
    QCOMPARE(subPages->currentWidget()->objectName(), u"ts_pst_arhiv"_s);

    auto* weekdays = window.findChild<QComboBox*>(u"cb_pst_arhiva"_s);
    QVERIFY(weekdays && weekdays->isVisible());
    QStringList shown;
    for (int i = 0; i < weekdays->count(); ++i)
        shown << weekdays->itemText(i);
    QCOMPARE(shown, (QStringList{u"Nedjelja"_s, u"Ponedjeljak"_s, u"Utorak"_s, u"Srijeda"_s, u"Četvrtak"_s,
                                 u"Petak"_s, u"Subota"_s}));
    // The first option, rg_pst_arhiva_0, starts checked.
    QVERIFY(window.findChild<QRadioButton*>(u"rg_pst_arhiva_0"_s)->isChecked());

    weekdays->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which only user interaction sends, so the
    // test emits it itself.
    emit weekdays->activated(2);
    auto* option5 = window.findChild<QRadioButton*>(u"rg_pst_arhiva_4"_s);
    QTest::mouseClick(option5, Qt::LeftButton, {}, QPoint(8, option5->height() / 2)); // on its circle
    QVERIFY(option5->isChecked());
    QTest::mouseClick(window.findChild<QPushButton*>(u"fcShapeBtn57"_s), Qt::LeftButton);
    // The restore reports through the scripted dialogs, whose recorded messages the test reads.
    QCOMPARE(tmp.dialogs.messages, QStringList{u"Iz arhive je vraćeno dokumenata: 1."_s});
}

QTEST_MAIN(ArchiveViewTest)
#include "tst_archiveview.moc"
