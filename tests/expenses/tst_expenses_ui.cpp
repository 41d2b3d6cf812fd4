/*
 * Drives the main window by mouse and keyboard as a user would, through an ExpenseBook: it opens
 * the advance page, ticks its panel open, types an amount, picks a currency and adds the record,
 * then does the same for a transport cost worked out from odometer readings, and finally deletes
 * the advance. After each step it reads the three settlement fields held as costs, payout and
 * refund, so the test follows one settlement as it changes. Both helpers act only through widgets
 * the user can see and reach.
 */
#include "ExpenseBook.h"
#include "TestInput.h"
#include "expenses/AmountInWords.h"
#include "ui/main/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace selvana;
using namespace Qt::StringLiterals;

namespace {

using test::child;

// Types over a field's whole text: the field must be visible, takes the focus, and has its text
// selected first so the keys replace the old value instead of being added to it; a failed check
// names the field.
void type(QWidget& window, const QString& field, const QString& text)
{
    auto* edit = child<QLineEdit>(window, field);
    QVERIFY2(edit->isVisible(), qPrintable(field));
    edit->setFocus();
    edit->selectAll();
    test::typeText(edit, text);
}

// A box across the page's width is ticked on its square, not in the empty middle.
void tick(QWidget& window, const QString& name)
{
    auto* box = child<QCheckBox>(window, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(box->isChecked());
}

} // namespace

class ExpensesUiTest : public QObject {
    Q_OBJECT
private slots:
    void advanceAndTransportInTheWindow();
};

void ExpensesUiTest::advanceAndTransportInTheWindow()
{
    test::ExpenseBook b;
    MainWindow window(*b.app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pages = child<QStackedWidget>(window, u"pc_selvana"_s);
    auto* payout = child<QLineEdit>(window, u"rc_16"_s);
    auto* refund = child<QLineEdit>(window, u"rc_17"_s);
    auto* costs = child<QLineEdit>(window, u"nl_23"_s);

    // An advance of 500 kuna, its currency chosen from the list.
    QTest::mouseClick(child<QPushButton>(window, u"bg_jahaci_2"_s), Qt::LeftButton);
    QCOMPARE(pages->currentWidget()->objectName(), u"ts_akontacije"_s);
    QVERIFY(child<QWidget>(window, u"pn_ukupno"_s)->isVisible());
    QVERIFY(!child<QWidget>(window, u"pn_akontacije_polja"_s)->isVisible());
    tick(window, u"cb_panel_akontacije"_s);
    QVERIFY(child<QWidget>(window, u"pn_akontacije_polja"_s)->isVisible());
    type(window, u"ed_tr_akontacija_1"_s, u"500"_s);
    auto* currencies = child<QComboBox>(window, u"cb_valute_1"_s);
    // activated is the signal of a user's choice, which setting the current index would not send,
    // so it is emitted by hand with the list position of HRK.
    emit currencies->activated(currencies->findText(u"HRK"_s));
    // The rate for HRK is 1, so the 500 typed shows as 500,00 in the converted field.
    QCOMPARE(child<QLineEdit>(window, u"ed_tr_akontacija_4"_s)->text(), u"500,00"_s);
    QTest::mouseClick(child<QPushButton>(window, u"fcShapeBtn3"_s), Qt::LeftButton);

    QCOMPARE(child<QTableView>(window, u"sg_tr_akontacija"_s)->model()->rowCount(), 1);
    QCOMPARE(child<QLineEdit>(window, u"nl_12"_s)->text(), u"500,00"_s);
    QCOMPARE(child<QLineEdit>(window, u"nl_13"_s)->text(), AmountInWords(500, u"kn"_s));
    QCOMPARE(costs->text(), QString());
    QCOMPARE(payout->text(), QString());
    // With no costs yet the whole advance comes back as a refund, and nothing is paid out.
    QCOMPARE(refund->text(), u"500,00"_s);

    // Transport of 650,40 from the odometer: now the company pays the difference.
    QTest::mouseClick(child<QPushButton>(window, u"bg_jahaci_4"_s), Qt::LeftButton);
    QCOMPARE(pages->currentWidget()->objectName(), u"ts_prijevoz"_s);
    tick(window, u"cb_pn_prijevoz_polja"_s);
    type(window, u"ed_tr_prijevoz_8"_s, u"1"_s);
    type(window, u"ed_tr_prijevoz_11"_s, u"1.6"_s);
    type(window, u"ed_tr_prijevoz_3"_s, u"12000"_s);
    type(window, u"ed_tr_prijevoz_4"_s, u"12406,5"_s); // the integer field refuses the decimals
    // The field drops the comma as it is typed, so "12406,5" arrives as "124065"; typing it again
    // replaces that text.
    QCOMPARE(child<QLineEdit>(window, u"ed_tr_prijevoz_4"_s)->text(), u"124065"_s);
    type(window, u"ed_tr_prijevoz_4"_s, u"12406"_s);
    // 12406 − 12000 gives 406 km, and 406 × 1.6 gives the cost of 649,60 shown in the next field.
    QCOMPARE(child<QLineEdit>(window, u"ed_tr_prijevoz_5"_s)->text(), u"406,00"_s);
    QCOMPARE(child<QLineEdit>(window, u"ed_tr_prijevoz_6"_s)->text(), u"649,60"_s);
    type(window, u"ed_tr_prijevoz_6"_s, u"650,40"_s); // the ticket, typed over
    QTest::mouseClick(child<QPushButton>(window, u"fcShapeBtn15"_s), Qt::LeftButton);

    QVERIFY(b.tmp.dialogs.messages.isEmpty());
    QCOMPARE(child<QTableView>(window, u"sg_tr_prijevoz"_s)->model()->rowCount(), 1);
    QCOMPARE(child<QLineEdit>(window, u"nl_21"_s)->text(), u"650,40"_s);
    QCOMPARE(costs->text(), u"650,40"_s);
    // The costs now exceed the advance: 650,40 − 500,00 gives a payout of 150,40 and leaves no
    // refund.
    QCOMPARE(payout->text(), u"150,40"_s);
    QCOMPARE(refund->text(), QString());

    // Deleting the advance leaves the full costs to pay.
    QTest::mouseClick(child<QPushButton>(window, u"bg_jahaci_2"_s), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, u"fcShapeBtn4"_s), Qt::LeftButton);
    QCOMPARE(child<QTableView>(window, u"sg_tr_akontacija"_s)->model()->rowCount(),
             0); // the blank row left is no record and is not shown
    // With no advance left, the payout is the whole of the costs.
    QCOMPARE(payout->text(), u"650,40"_s);
    QCOMPARE(refund->text(), QString());
    QCOMPARE(b.w().text(u"lb_ukupno"), u"Primjer d.o.o.<putni nalog br. 1><2013><UKUPNO>"_s);
}

QTEST_MAIN(ExpensesUiTest)
#include "tst_expenses_ui.moc"
