// The real "Loko-vožnja" window: a vehicle and a drive added by typing into its widgets, the
// drive page on a small screen, the report page's month spinner and column widths.
#include "LokoRun.h"
#include "TestInput.h"
#include "storage/GridTable.h"
#include "ui/kit/KeyNavigator.h"
#include "ui/loko/LokoWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace selvana {

using test::child;
using test::typeText;

class LokoWindowTest : public QObject {
    Q_OBJECT
private slots:
    void addsAVehicleAndADrive();
    void drivePageWrapsOnASmallScreen();
    void reportPage();
};

namespace {

// The window of a run, opened as bt_loko opens it.
std::unique_ptr<LokoWindow> openWindow(test::LokoRun& r)
{
    QPointer<LokoWindow> pointer;
    LokoWindow::open(*r.app, pointer, nullptr);
    if (!pointer || !QTest::qWaitForWindowExposed(pointer.data()))
        qFatal("the window did not open");
    return std::unique_ptr<LokoWindow>(pointer.data());
}

// Whether a panel has at least the width its fields need.
bool whole(QWidget& window, const QString& panel)
{
    QWidget* widget = test::child<QWidget>(window, panel);
    return widget->width() >= widget->minimumSizeHint().width();
}

} // namespace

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

void LokoWindowTest::drivePageWrapsOnASmallScreen()
{
    test::LokoRun r;
    r.start();
    const auto window = openWindow(r);
    // The window opens within the screen (1024 x 768 here).
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()), "the window");
    QWidget* vehicles = child<QWidget>(*window, u"pn_vozila"_s);
    QWidget* drives = child<QWidget>(*window, u"pn_evidencija"_s);
    QVERIFY(whole(*window, u"pn_vozila"_s) && whole(*window, u"pn_evidencija"_s));

    // Wide: the vehicles beside the drive log; narrow: the drive log below, nothing squeezed.
    window->resize(1240, 760);
    QTRY_VERIFY(drives->x() > vehicles->x() + vehicles->width());
    QVERIFY(whole(*window, u"pn_vozila"_s) && whole(*window, u"pn_evidencija"_s));
    window->resize(1000, 700);
    QTRY_VERIFY(drives->y() >= vehicles->y() + vehicles->height());
    QVERIFY(whole(*window, u"pn_vozila"_s) && whole(*window, u"pn_evidencija"_s));
    QVERIFY(child<QLabel>(*window, u"lb_evidencija"_s)->isVisible());
}

void LokoWindowTest::reportPage()
{
    test::LokoRun r;
    r.start();
    const auto window = openWindow(r);

    // The month is a spinner: its arrows step through 1 to 12.
    auto* month = child<QSpinBox>(*window, u"se_mjesec"_s);
    QCOMPARE(month->minimum(), 1);
    QCOMPARE(month->maximum(), 12);
    month->stepUp();
    QCOMPARE(r.l().value(u"se_mjesec"), 2.0);
    r.l().click(u"rg_opcije_1");
    QVERIFY(!month->isEnabled());

    // The table's column widths, in proportion (30 to 90), wide enough for a date; after a
    // rebuild in the other layout too, where the columns without a width keep the view's own.
    auto* grid = child<QTableView>(*window, u"sg_izvjestaj"_s);
    for (const bool rebuilt : {false, true}) {
        if (rebuilt) {
            r.l().click(u"rg_opcije_0");
            r.l().click(u"Button1");
            QCOMPARE(grid->model()->columnCount(), 15);
            QCOMPARE(grid->columnWidth(14), grid->horizontalHeader()->defaultSectionSize());
        }
        QCOMPARE(grid->columnWidth(5), 3 * grid->columnWidth(0));
        QCOMPARE(grid->columnWidth(7), grid->columnWidth(1));
        QVERIFY(grid->columnWidth(1) > grid->fontMetrics().horizontalAdvance(u"15.03.2013"_s));
    }
}

} // namespace selvana

QTEST_MAIN(selvana::LokoWindowTest)
#include "tst_lokowindow.moc"
