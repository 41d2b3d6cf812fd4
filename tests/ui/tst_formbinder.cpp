/*
 * Checks that FormBinder keeps Form controls and their Qt widgets in step. Each test adds controls
 * to a Form, has PageBuilder create widgets by control name under a root widget, and then calls
 * bind on the root. It then drives both sides: model setters must show in the widget, and clicks,
 * typing and emitted widget signals must reach the model, with refused input reported through the
 * form's dialogs. Later tests cover grid views, focus events, the deferred display of changes made
 * inside a click, and the caption labels PageBuilder adds to rows.
 */
#include "TestDoubles.h"
#include "base/AppError.h"
#include "forms/Form.h"
#include "ui/kit/DateEdit.h"
#include "ui/kit/FormBinder.h"
#include "ui/kit/NumberEdit.h"
#include "ui/kit/PageBuilder.h"
#include "ui/kit/QtDialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace selvana;
using namespace Qt::StringLiterals;

// The views only show the model: every widget kind is checked both ways, model to widget and
// what the user does to the model.
class FormBinderTest : public QObject {
    Q_OBJECT
private slots:
    void widgetFitsTheControl_data();
    void widgetFitsTheControl();
    void textFieldsAndMemoLines();
    void numberEditWaitsForWholeNumbers();
    void pickersReachTheModel();
    void choiceLists();
    void checkBoxesButtonsAndRadioItems();
    void labelsPagesAndState();
    void gridShowsTheTableAndSelects();
    void emptyGridShowsNoRow();
    void focusLeavesAndEnters();
    void actionShowsWhereItEnds();
    void messageShowsTheActionSoFar();
    void rowsLabelOnlyWhatHasNoCaptionOfItsOwn();
};

namespace {

// A form and a root widget whose children are made by the page builder and then bound.
struct Bench {
    // Members are built in order: the form needs its dialogs first and the binder needs its form.
    // On destruction, the root and its widgets go before the form they showed.
    test::ScriptedDialogs dialogs;
    Form form{u"f"_s, dialogs};
    QWidget root;
    FormBinder binder{form};

    template <class W> W* make(const QString& name)
    {
        // qobject_cast gives null for a widget of another class, and the run then stops, naming
        // the control and the expected class.
        auto* widget = qobject_cast<W*>(PageBuilder::createWidget(form, name, &root));
        if (!widget)
            qFatal("%s is no %s", qPrintable(name), W::staticMetaObject.className());
        return widget;
    }
};

} // namespace

void FormBinderTest::widgetFitsTheControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("widgetClass");
    // Each row pairs a control name with the widget class createWidget must make for that kind of
    // control; a multi-line text field gets a QPlainTextEdit.
    QTest::newRow("text") << u"ed_text"_s << QByteArray("QLineEdit");
    QTest::newRow("memo") << u"ed_memo"_s << QByteArray("QPlainTextEdit");
    QTest::newRow("number") << u"ed_number"_s << QByteArray("selvana::NumberEdit");
    QTest::newRow("date") << u"dt_date"_s << QByteArray("selvana::DateEdit");
    QTest::newRow("time") << u"dt_time"_s << QByteArray("QTimeEdit");
    QTest::newRow("choice") << u"cb_choice"_s << QByteArray("selvana::DropDown");
    QTest::newRow("check") << u"ck_check"_s << QByteArray("QCheckBox");
    QTest::newRow("button") << u"bt_button"_s << QByteArray("QPushButton");
    QTest::newRow("label") << u"lb_label"_s << QByteArray("QLabel");
    QTest::newRow("grid") << u"sg_grid"_s << QByteArray("QTableView");
    QTest::newRow("radio") << u"rg_radio"_s << QByteArray("QGroupBox");
    QTest::newRow("panel") << u"pn_panel"_s << QByteArray("QWidget");
    QTest::newRow("pages") << u"pc_pages"_s << QByteArray("QWidget");
}

void FormBinderTest::widgetFitsTheControl()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, widgetClass);
    Bench b;
    // Every kind is added, so any row's name exists in the form, though only that row's widget is
    // made.
    b.form.add<TextField>(u"ed_text"_s);
    b.form.add<TextField>(u"ed_memo"_s).setMultiLine(true);
    b.form.add<NumberField>(u"ed_number"_s);
    b.form.add<DateField>(u"dt_date"_s);
    b.form.add<TimeField>(u"dt_time"_s);
    b.form.add<ChoiceList>(u"cb_choice"_s);
    b.form.add<CheckBox>(u"ck_check"_s);
    b.form.add<Button>(u"bt_button"_s);
    b.form.add<Label>(u"lb_label"_s);
    b.form.add<GridControl>(u"sg_grid"_s, 2, 2);
    b.form.addRadioGroup(u"rg_radio"_s, {u"a"_s, u"b"_s});
    b.form.add<Panel>(u"pn_panel"_s);
    b.form.add<PageControl>(u"pc_pages"_s);

    QWidget* widget = PageBuilder::createWidget(b.form, name, &b.root);
    QCOMPARE(QByteArray(widget->metaObject()->className()), widgetClass);
    QCOMPARE(widget->objectName(), name);
    b.binder.bind(&b.root); // every kind binds without a complaint
}

void FormBinderTest::textFieldsAndMemoLines()
{
    Bench b;
    auto& field = b.form.add<TextField>(u"ed_a"_s);
    // A validator refuses a text by throwing AppError, and its message goes to the dialogs.
    field.setValidator([](const QString& t) {
        if (t.contains(u'|'))
            throw AppError(u"Znak | nije dopušten."_s);
    });
    auto& locked = b.form.add<TextField>(u"ed_locked"_s);
    locked.setReadOnly(true);
    auto& memo = b.form.add<TextField>(u"ed_m"_s);
    memo.setMultiLine(true);
    memo.setText(u"a\r\nb"_s);
    auto* edit = b.make<QLineEdit>(u"ed_a"_s);
    auto* lockedEdit = b.make<QLineEdit>(u"ed_locked"_s);
    auto* memoEdit = b.make<QPlainTextEdit>(u"ed_m"_s);
    b.binder.bind(&b.root);

    QVERIFY(lockedEdit->isReadOnly());
    QVERIFY(!edit->isReadOnly());
    field.setText(u"x"_s);
    QCOMPARE(edit->text(), u"x"_s);
    QTest::keyClicks(edit, u"y"_s);
    QCOMPARE(field.text(), u"xy"_s);
    QTest::keyClicks(edit, u"|"_s); // refused: the widget shows the model's text again
    QCOMPARE(edit->text(), u"xy"_s);
    // The refusal's message reached the scripted dialogs exactly once.
    QCOMPARE(b.dialogs.messages, QStringList{u"Znak | nije dopušten."_s});

    // The widget's lines end in "\n", the model's in CR LF.
    QCOMPARE(memoEdit->toPlainText(), u"a\nb"_s);
    memoEdit->setPlainText(u"c\nd"_s);
    QCOMPARE(memo.text(), u"c\r\nd"_s);
    memo.setText(u"e\r\nf"_s);
    QCOMPARE(memoEdit->toPlainText(), u"e\nf"_s);
}

void FormBinderTest::numberEditWaitsForWholeNumbers()
{
    Bench b;
    // The second argument is the number of decimals the widget shows, as decimals() confirms.
    auto& field = b.form.add<NumberField>(u"ed_n"_s, 1);
    auto& locked = b.form.add<NumberField>(u"ed_locked"_s, 2);
    locked.setReadOnly(true);
    auto* edit = b.make<NumberEdit>(u"ed_n"_s);
    auto* lockedEdit = b.make<NumberEdit>(u"ed_locked"_s);
    b.binder.bind(&b.root);

    QCOMPARE(edit->decimals(), 1);
    QVERIFY(lockedEdit->isReadOnly());
    // A comma separates the decimals.
    QCOMPARE(edit->text(), u"0,0"_s);
    edit->clear();
    // A lone "-" is not a number yet.
    QTest::keyClicks(edit, u"-"_s); // half typed: waits
    QCOMPARE(field.value(), 0.0);
    QCOMPARE(edit->text(), u"-"_s);
    QTest::keyClicks(edit, u"5"_s); // whole: reaches the model, the typing is left alone
    QCOMPARE(field.value(), -5.0);
    QCOMPARE(edit->text(), u"-5"_s);
    // Finishing the edit formats the number with the field's decimals, so "-5" becomes "-5,0".
    emit edit->editingFinished();
    QCOMPARE(edit->text(), u"-5,0"_s);
    field.setValue(1234.56);
    // Points group the thousands and the value rounds to one decimal: 1234.56 shows as "1.234,6".
    QCOMPARE(edit->text(), u"1.234,6"_s);
}

void FormBinderTest::pickersReachTheModel()
{
    Bench b;
    auto& date = b.form.add<DateField>(u"dt_d"_s);
    auto& pick = b.form.add<DateField>(u"dt_pick"_s);
    // With setAlwaysNotify, picking the date already shown still calls onChange, as the calendar
    // click below checks.
    pick.setAlwaysNotify(true);
    pick.setDate(QDate(2013, 5, 14));
    int picks = 0;
    pick.onChange([&] { ++picks; });
    auto& time = b.form.add<TimeField>(u"dt_t"_s);
    auto* dateEdit = b.make<DateEdit>(u"dt_d"_s);
    auto* pickEdit = b.make<DateEdit>(u"dt_pick"_s);
    auto* timeEdit = b.make<QTimeEdit>(u"dt_t"_s);
    b.binder.bind(&b.root);

    QCOMPARE(dateEdit->text(), QString()); // no date: an empty field
    QTest::keyClicks(dateEdit, u"1.3.2013"_s);
    QVERIFY(!date.date().isValid()); // half typed dates never count
    emit dateEdit->editingFinished();
    // Only editingFinished sets the model, and it reformats the date with two-digit day and month.
    QCOMPARE(date.date(), QDate(2013, 3, 1));
    QCOMPARE(dateEdit->text(), u"01.03.2013"_s);
    date.setDate(QDate(2014, 1, 2));
    QCOMPARE(dateEdit->text(), u"02.01.2014"_s);
    dateEdit->selectAll();
    // Month 14 makes an invalid date, so the model keeps its date, the widget shows it again, and
    // the message names the typed text.
    QTest::keyClicks(dateEdit, u"2.14.2014"_s);
    emit dateEdit->editingFinished();
    QCOMPARE(date.date(), QDate(2014, 1, 2));
    QCOMPARE(dateEdit->text(), u"02.01.2014"_s);
    QCOMPARE(b.dialogs.messages, QStringList{u"'2.14.2014' nije ispravan datum."_s});

    // The calendar opens on the shown date; picking the day a picker shows is a pick too.
    QTest::keyClick(pickEdit, Qt::Key_F4);
    // F4 opens the calendar popup, which starts on the model's date.
    QVERIFY(pickEdit->calendar());
    QCOMPARE(pickEdit->calendar()->selectedDate(), QDate(2013, 5, 14));
    emit pickEdit->calendar()->clicked(QDate(2013, 5, 14));
    QCOMPARE(picks, 1);
    // The popup closes later, not inside the click, so QTRY_VERIFY polls for it.
    QTRY_VERIFY(!pickEdit->calendar());
    pickEdit->showCalendar();
    // A different date activated in the calendar reaches both the model and the text.
    emit pickEdit->calendar()->activated(QDate(2013, 6, 2));
    QCOMPARE(pick.date(), QDate(2013, 6, 2));
    QCOMPARE(pickEdit->text(), u"02.06.2013"_s);

    // Times show hours and minutes in 24-hour form, and the model holds them as text.
    QCOMPARE(timeEdit->displayFormat(), u"HH:mm"_s);
    timeEdit->setTime(QTime(9, 30));
    QCOMPARE(time.text(), u"09:30"_s);
    time.setTime(QTime(17, 5));
    QCOMPARE(timeEdit->time(), QTime(17, 5));

    // A time picker of an empty text shows 00:00: midnight typed over it is a pick, passing
    // through is none.
    auto& timePick = b.form.add<TimeField>(u"dt_tpick"_s);
    timePick.setAlwaysNotify(true);
    int timePicks = 0;
    timePick.onChange([&] { ++timePicks; });
    auto* timePickEdit = b.make<QTimeEdit>(u"dt_tpick"_s);
    // A widget made after the first bind is bound by binding the root again.
    b.binder.bind(&b.root);
    QCOMPARE(timePickEdit->time(), QTime(0, 0));
    QTest::keyClick(timePickEdit, Qt::Key_Tab);
    emit timePickEdit->editingFinished();
    QCOMPARE(timePicks, 0);
    QTest::keyClick(timePickEdit, Qt::Key_Home);
    QTest::keyClicks(timePickEdit, u"0000"_s);
    emit timePickEdit->editingFinished();
    QCOMPARE(timePicks, 1);
    QCOMPARE(timePick.text(), u"00:00"_s);
}

void FormBinderTest::choiceLists()
{
    Bench b;
    auto& open = b.form.add<ChoiceList>(u"cb_open"_s);
    open.setTexts({u"Zagreb"_s, u"Split"_s, u"Čakovec"_s});
    int chosen = 0;
    open.onChoose([&] { ++chosen; });
    auto& closed = b.form.add<ChoiceList>(u"cb_closed"_s, false);
    closed.setEditable(false);
    closed.setTexts({u"jedan"_s, u"dva"_s});
    auto* openCombo = b.make<QComboBox>(u"cb_open"_s);
    auto* closedCombo = b.make<QComboBox>(u"cb_closed"_s);
    b.binder.bind(&b.root);

    QVERIFY(openCombo->isEditable());
    QVERIFY(!closedCombo->isEditable());
    QCOMPARE(openCombo->count(), 3);
    QCOMPARE(openCombo->itemText(0), u"Čakovec"_s); // in the model's order
    // Emitting activated stands in for the user choosing item 1, so onChoose fires; the typing
    // below does not fire it.
    emit openCombo->activated(1);
    QCOMPARE(open.text(), u"Split"_s);
    QCOMPARE(chosen, 1);
    openCombo->lineEdit()->clear();
    // Typed text reaches the model at once, key by key.
    QTest::keyClicks(openCombo->lineEdit(), u"Ri"_s);
    QCOMPARE(open.text(), u"Ri"_s);
    QCOMPARE(chosen, 1); // typing is no choice
    open.setText(u"Zagreb"_s);
    QCOMPARE(openCombo->currentText(), u"Zagreb"_s);

    closed.setText(u"dva"_s);
    QCOMPARE(closedCombo->currentIndex(), 1);
    // Replacing the texts with a list that lacks "dva" leaves nothing selected.
    closed.setTexts({u"tri"_s});
    QCOMPARE(closedCombo->count(), 1);
    QCOMPARE(closedCombo->currentIndex(), -1);
}

void FormBinderTest::checkBoxesButtonsAndRadioItems()
{
    Bench b;
    auto& box = b.form.add<CheckBox>(u"ck_x"_s, u"Ispis"_s);
    auto& button = b.form.add<Button>(u"bt_x"_s, u"&Spremi"_s);
    int clicks = 0;
    button.onClick([&] { ++clicks; });
    auto& group = b.form.addRadioGroup(u"rg_x"_s, {u"a"_s, u"b"_s, u"c"_s});
    auto* check = b.make<QCheckBox>(u"ck_x"_s);
    auto* push = b.make<QPushButton>(u"bt_x"_s);
    b.make<QGroupBox>(u"rg_x"_s);
    b.binder.bind(&b.root);
    // Radio buttons are found by the group name plus "_" and their index.
    auto radio = [&](int i) { return b.root.findChild<QRadioButton*>(u"rg_x_"_s + QString::number(i)); };

    QCOMPARE(check->text(), u"Ispis"_s);
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(box.isChecked());
    box.setChecked(false);
    QVERIFY(!check->isChecked());

    QCOMPARE(push->text(), u"&Spremi"_s);
    QTest::mouseClick(push, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    // The caption goes to the button as it is, ampersand included.
    button.setCaption(u"S&premi"_s);
    QCOMPARE(push->text(), u"S&premi"_s);
    button.setEnabled(false);
    QVERIFY(!push->isEnabled());

    QVERIFY(radio(2));
    radio(1)->click();
    QCOMPARE(group.index(), 1);
    QVERIFY(radio(1)->isChecked());
    group.setIndex(2);
    QVERIFY(radio(2)->isChecked());
    QVERIFY(!radio(1)->isChecked());
}

void FormBinderTest::labelsPagesAndState()
{
    Bench b;
    auto& label = b.form.add<Label>(u"lb_x"_s, u"Ukupno"_s);
    auto& field = b.form.add<TextField>(u"ed_x"_s);
    field.setCaption(u"Mjesto"_s);
    field.setHint(u"Mjesto putovanja"_s);
    auto& pages = b.form.add<PageControl>(u"pc_x"_s);
    auto& first = b.form.add<Panel>(u"ts_1"_s);
    auto& second = b.form.add<Panel>(u"ts_2"_s);
    pages.addPage(&first);
    pages.addPage(&second);
    b.form.add<Panel>(u"pn_x"_s);

    auto* shown = b.make<QLabel>(u"lb_x"_s);
    auto* edit = b.make<QLineEdit>(u"ed_x"_s);
    // A label carrying captionProperty with a control's name is bound as that control's caption:
    // it takes the caption and the hint and follows the field's visibility.
    auto* caption = new QLabel(&b.root);
    caption->setProperty(FormBinder::captionProperty(), u"ed_x"_s);
    // A hand-made stack bound by its object name; its pages carry the panel names.
    auto* stack = new QStackedWidget(&b.root);
    stack->setObjectName(u"pc_x"_s);
    for (const QString& name : {u"ts_1"_s, u"ts_2"_s}) {
        auto* page = new QWidget(stack);
        page->setObjectName(name);
        stack->addWidget(page);
    }
    b.make<QWidget>(u"pn_x"_s);
    b.binder.bind(&b.root);
    b.root.show();

    QCOMPARE(shown->text(), u"Ukupno"_s);
    label.setCaption(u"Sveukupno"_s);
    QCOMPARE(shown->text(), u"Sveukupno"_s);
    QCOMPARE(caption->text(), u"Mjesto"_s);
    QCOMPARE(edit->toolTip(), u"Mjesto putovanja"_s);
    QCOMPARE(caption->toolTip(), u"Mjesto putovanja"_s);
    field.setVisible(false);
    QVERIFY(!edit->isVisible());
    QVERIFY(!caption->isVisible());
    field.setEnabled(false);
    QVERIFY(!edit->isEnabled());

    // The stack shows page 0 after binding.
    QCOMPARE(stack->currentIndex(), 0);
    pages.setIndex(1);
    QCOMPARE(stack->currentIndex(), 1);
    first.setVisible(false); // the stack shows the pages, not their visibility
    pages.setIndex(0);
    QVERIFY(stack->currentWidget()->isVisible());
}

void FormBinderTest::gridShowsTheTableAndSelects()
{
    Bench b;
    // With these arguments, table row 0 becomes the view's header, so the view shows two of the
    // three rows; sg_plain keeps its header hidden.
    auto& grid = b.form.add<GridControl>(u"sg_x"_s, 2, 3, 1);
    b.form.add<GridControl>(u"sg_plain"_s, 1, 2);
    grid.table().setCell(0, 0, u"Naziv"_s);
    grid.table().setCell(0, 2, u"drugi"_s);
    QList<QPoint> selected;
    grid.onSelectCell([&](int col, int row) { selected.push_back({col, row}); });
    auto* view = b.make<QTableView>(u"sg_x"_s);
    auto* plainView = b.make<QTableView>(u"sg_plain"_s);
    b.binder.bind(&b.root);

    QVERIFY(!view->horizontalHeader()->isHidden());
    QVERIFY(plainView->horizontalHeader()->isHidden());
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->model()->rowCount(), 2); // the title row is the header
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), u"Naziv"_s);
    QCOMPARE(view->model()->index(1, 0).data().toString(), u"drugi"_s);

    // View row 1, column 1 is table column 1, row 2: the view's rows sit one below the table's
    // because of the header row.
    emit view->clicked(view->model()->index(1, 1));
    QCOMPARE(selected, (QList<QPoint>{{1, 2}}));
    QCOMPARE(grid.table().currentRow(), 2);
    // SelectRow(1) selects view row 0.
    grid.table().SelectRow(1);
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(selected.size(), 1);                            // the program's own move selects nothing
    QVERIFY(!view->horizontalHeader()->highlightSections()); // bold heads would be cut off
}

// An empty table keeps one blank row; the view shows none, so nothing looks like a record.
void FormBinderTest::emptyGridShowsNoRow()
{
    Bench b;
    auto& sheet = b.form.add<GridControl>(u"sg_sheet"_s, 3, 2, 1, 1);
    auto& data = b.form.add<GridControl>(u"sg_data"_s, 2, 1);
    sheet.table().setCell(0, 1, u"1"_s); // a running number alone is no record
    auto* sheetView = b.make<QTableView>(u"sg_sheet"_s);
    auto* dataView = b.make<QTableView>(u"sg_data"_s);
    b.binder.bind(&b.root);

    // Both views start with no rows, although each table holds its blank row and the sheet also
    // holds its running number.
    QCOMPARE(sheetView->model()->rowCount(), 0);
    QCOMPARE(dataView->model()->rowCount(), 0);
    sheet.table().setCell(2, 1, u"12,00"_s);
    data.table().setCell(1, 0, u"x"_s);
    // After editing the tables directly, the test emits valueChanged, which is what the views
    // refresh on.
    emit sheet.valueChanged();
    emit data.valueChanged();
    QCOMPARE(sheetView->model()->rowCount(), 1);
    QCOMPARE(dataView->model()->rowCount(), 1);
    data.table().AppendRow(); // two blank rows are shown as they are
    data.table().setCell(1, 0, QString());
    emit data.valueChanged();
    QCOMPARE(dataView->model()->rowCount(), 2);
}

void FormBinderTest::focusLeavesAndEnters()
{
    Bench b;
    QStringList events;
    auto& field = b.form.add<TextField>(u"ed_x"_s);
    field.onEnter([&] { events << u"enter"_s; });
    field.onLeave([&] { events << u"leave"_s; });
    auto* edit = b.make<QLineEdit>(u"ed_x"_s);
    b.binder.bind(&b.root);

    // Sending focus events directly needs no shown window.
    QFocusEvent in(QEvent::FocusIn);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(edit, &in);
    QCoreApplication::sendEvent(edit, &out);
    QCOMPARE(events, (QStringList{u"enter"_s, u"leave"_s}));
}

// What a click changes reaches the widgets once, as it ends: a field emptied and filled on the
// way is set once, a field that ends as it began is not touched. The model changed from
// outside an action shows at once.
void FormBinderTest::actionShowsWhereItEnds()
{
    Bench b;
    auto& text = b.form.add<TextField>(u"ed_x"_s);
    auto& number = b.form.add<NumberField>(u"ce_x"_s, 2);
    auto& button = b.form.add<Button>(u"bt_x"_s, u"&Dalje"_s);
    // The number starts at 1, and the click sets it to 0 and then back to 1, ending as it began.
    number.setValue(1);
    button.onClick([&] {
        for (const QString& step : {QString(), u"prvi"_s, u"drugi"_s})
            text.setText(step);
        number.setValue(0);
        number.setValue(1);
    });
    auto* edit = b.make<QLineEdit>(u"ed_x"_s);
    auto* numberEdit = b.make<NumberEdit>(u"ce_x"_s);
    auto* push = b.make<QPushButton>(u"bt_x"_s);
    b.binder.bind(&b.root);
    // The spies start after bind, so only what the click and the later setText cause is counted.
    QSignalSpy texts(edit, &QLineEdit::textChanged);
    QSignalSpy numbers(numberEdit, &QLineEdit::textChanged);

    QTest::mouseClick(push, Qt::LeftButton);
    QCOMPARE(edit->text(), u"drugi"_s);
    // Three text changes inside the click reach the widget as one.
    QCOMPARE(texts.count(), 1);
    QCOMPARE(numberEdit->text(), u"1,00"_s);
    // The number ended where it began, so its widget was never touched.
    QCOMPARE(numbers.count(), 0);

    text.setText(u"treći"_s);
    QCOMPARE(edit->text(), u"treći"_s);
    QCOMPARE(texts.count(), 2);
}

// A message in the middle of an action finds the window showing what the action did so far.
void FormBinderTest::messageShowsTheActionSoFar()
{
    // Real Qt dialogs, so message() opens a modal box that runs its own event loop.
    QtDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& text = form.add<TextField>(u"ed_x"_s);
    auto& button = form.add<Button>(u"bt_x"_s, u"&Spremi"_s);
    button.onClick([&] {
        text.setText(u"spremljeno"_s);
        form.dialogs().message(u"Spremljeno."_s);
        text.setText(u"gotovo"_s);
    });
    QWidget root;
    auto* edit = qobject_cast<QLineEdit*>(PageBuilder::createWidget(form, u"ed_x"_s, &root));
    auto* push = qobject_cast<QPushButton*>(PageBuilder::createWidget(form, u"bt_x"_s, &root));
    FormBinder binder(form);
    binder.bind(&root);

    QString behind;
    // Runs inside the box's event loop: it reads the field while the box is open, then closes the
    // box with OK; without it, the click would not return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        behind = edit->text();
        box->button(QMessageBox::Ok)->click();
    });
    push->click();
    // The field showed the first text while the box was open, and the final text after it closed.
    QCOMPARE(behind, u"spremljeno"_s);
    QCOMPARE(edit->text(), u"gotovo"_s);
}

void FormBinderTest::rowsLabelOnlyWhatHasNoCaptionOfItsOwn()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    form.add<NumberField>(u"ed_n"_s).setCaption(u"Iznos"_s);
    form.add<Button>(u"bt_b"_s, u"Spremi"_s);
    form.add<CheckBox>(u"ck_c"_s, u"Ispis"_s);
    form.add<Label>(u"lb_l"_s, u"Ukupno"_s);
    form.add<TextField>(u"ed_nocaption"_s);
    form.add<ChoiceList>(u"cb_c"_s).setCaption(u"Valuta"_s);
    QWidget page;
    PageBuilder builder(form, &page);
    auto captionsOf = [&page] {
        QStringList names;
        for (QLabel* label : page.findChildren<QLabel*>())
            if (label->property(FormBinder::captionProperty()).isValid())
                names << label->property(FormBinder::captionProperty()).toString();
        names.sort();
        return names;
    };

    // "no_such" names no control and gets no widget, so six names give five widgets.
    const QList<QWidget*> row =
        builder.row({u"ed_n"_s, u"bt_b"_s, u"ck_c"_s, u"lb_l"_s, u"ed_nocaption"_s, u"no_such"_s});
    QCOMPARE(row.size(), 5);
    // Only ed_n gets a caption label: the button, check box and label show their own text, and
    // ed_nocaption has no caption set.
    QCOMPARE(captionsOf(), QStringList{u"ed_n"_s});

    builder.fieldWith(u"ed_nocaption"_s, {u"cb_c"_s, u"bt_b"_s, u"no_such"_s});
    // fieldWith adds labels for ed_nocaption and cb_c, but none for the button.
    QCOMPARE(captionsOf(), (QStringList{u"cb_c"_s, u"ed_n"_s, u"ed_nocaption"_s}));
}

// QTEST_MAIN creates the QApplication the widgets need and runs the class.
QTEST_MAIN(FormBinderTest)
#include "tst_formbinder.moc"
