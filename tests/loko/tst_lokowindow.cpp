// The real "Loko-vožnja" window: a vehicle and a drive added by typing into its widgets.
#include "LokoRun.h"
#include "TestInput.h"
#include "storage/GridTable.h"
#include "ui/kit/KeyNavigator.h"
#include "ui/loko/LokoWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace selvana {

using test::child;
using test::typeText;

class LokoWindowTest : public QObject {
    Q_OBJECT
private slots:
    void addsAVehicleAndADrive();
};

void LokoWindowTest::addsAVehicleAndADrive()
{
    test::LokoRun r;
    r.start();
    KeyNavigator navigator;
    qApp->installEventFilter(&navigator);
    QPointer<LokoWindow> pointer;
    LokoWindow::open(*r.app, pointer, nullptr);
    QVERIFY(pointer);
    LokoWindow& window = *pointer;
    QVERIFY(window.isModal());
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(child<QLabel>(window, u"lb_vozila"_s)->text(), u"VOZILA <Primjer d.o.o.><2013>"_s);

    auto* make = child<QLineEdit>(window, u"ed_marka"_s);
    make->setFocus();
    typeText(make, u"Škoda"_s);
    QTest::keyClick(make, Qt::Key_Return); // Enter moves on to the plate
    QTest::keyClicks(QApplication::focusWidget(), u"ZG-1-A"_s);
    QTest::mouseClick(child<QPushButton>(window, u"fcShapeBtn24"_s), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(window, u"ed_reg"_s)->text(), u"ZG-1-A"_s);
    QCOMPARE(child<QComboBox>(window, u"cb_vozila"_s)->count(), 1);
    QCOMPARE(child<QComboBox>(window, u"cb_vozila"_s)->itemText(0), u"Škoda - ZG-1-A - "_s);

    QTest::mouseClick(child<QPushButton>(window, u"fcShapeBtn1"_s), Qt::LeftButton);
    auto* employee = child<QLineEdit>(window, u"ed_evd_djelatnik"_s);
    employee->setFocus();
    typeText(employee, u"Ana"_s);
    // Number fields are typed over, as a user selects the 0,00 shown.
    const auto typeNumber = [&window](const QString& name, const QString& text) {
        auto* edit = child<QLineEdit>(window, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    };
    typeNumber(u"ce_brojac_od"_s, u"12345"_s); // leaving the employee field remembers her
    typeNumber(u"ce_brojac_do"_s, u"12400"_s);
    auto* rate = typeNumber(u"ce_kn_km"_s, u"2"_s);
    // Enter from the rate skips the amount (typed into only by choice) to the other cost.
    QTest::keyClick(rate, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"ce_ostali"_s);
    QTest::mouseClick(child<QPushButton>(window, u"fcShapeBtn3"_s), Qt::LeftButton);

    QCOMPARE(child<QLineEdit>(window, u"ce_iznos"_s)->text(), u"110,00"_s);
    QCOMPARE(child<QComboBox>(window, u"cb_voznje_vozilo"_s)->itemText(0), u"Ana // 05.14.2013. // "_s);
    QCOMPARE(child<QComboBox>(window, u"cb_evd_djelatnik"_s)->itemText(0), u"Ana"_s);
    QCOMPARE(r.l().table(u"sg_evidencija").rowTexts(0).mid(0, 8),
             (QStringList{u"1"_s, u"14.05.2013"_s, u"Ana"_s, u"12.345"_s, u"12.400"_s, u"55,00"_s, u"2,00"_s,
                          u"110,00"_s}));
    QVERIFY(QFile::exists(r.lokoFile(u"100_2013_evd.txt"_s)));

    // The second opening shows the same window as it was left.
    window.close();
    LokoWindow::open(*r.app, pointer, nullptr);
    QCOMPARE(pointer.data(), &window);
    QVERIFY(window.isVisible());
    QCOMPARE(employee->text(), u"Ana"_s);
    delete pointer;
}

} // namespace selvana

QTEST_MAIN(selvana::LokoWindowTest)
#include "tst_lokowindow.moc"
