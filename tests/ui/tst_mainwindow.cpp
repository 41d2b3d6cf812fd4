/*
 * Qt Test cases that drive the real main window, its date and number fields, the key navigator and
 * Qt's own dialogs through simulated mouse and key events. Most cases build an OpenWindow, which
 * opens a book, adds an empty order through the model, builds MainWindow on the same Application
 * and installs KeyNavigator as an application-wide event filter. That filter is what turns Enter,
 * Up and Down into focus moves. Assertions read back both the widgets and the model
 * (MainWindowModel::text, the test book's recorded dialog messages), so each case checks that view
 * and model agree. The data-driven cases pair a _data function with its test through QFETCH.
 */
#include "OpenBook.h"
#include "TempDataFolder.h"
#include "TestInput.h"
#include "app/Application.h"
#include "distances/DistancesWindowModel.h"
#include "loko/LokoWindowModel.h"
#include "mainwindow/MainWindowModel.h"
#include "ui/distances/DistancesWindow.h"
#include "ui/kit/DateEdit.h"
#include "ui/kit/KeyNavigator.h"
#include "ui/kit/NumberEdit.h"
#include "ui/kit/QtDialogs.h"
#include "ui/kit/QtTranslations.h"
#include "ui/kit/ReportPreview.h"
#include "ui/loko/LokoWindow.h"
#include "ui/main/MainWindow.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace selvana;
using namespace Qt::StringLiterals;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void settingsSavedFromTheRealWindow();
    void numberEditTyping();
    void enterAndArrowsMoveFocus();
    void typedDates_data();
    void typedDates();
    void keysMoveBetweenEntryFieldsOnly_data();
    void keysMoveBetweenEntryFieldsOnly();
    void windowAndPreviewFitTheScreen();
    void everyControlHasAWidget();
    void qtDialogsSpeakCroatian();
};

namespace {

// The real window on a book of 2013 with one new order, keys moving as in the program.
struct OpenWindow {
    // Declared first so it is built before the window and destroyed after it, because members are
    // destroyed in reverse order.
    test::OpenBook book;
    std::unique_ptr<MainWindow> window;
    // Destroyed before the window, but the destructor body has already removed it from qApp by
    // then.
    KeyNavigator navigator;

    OpenWindow()
    {
        book.start();
        // The order is added through the model before the window exists, so the window is built on
        // a book that already has it.
        book.w().click(u"bt_nalog_dodaj_prazan");
        window = std::make_unique<MainWindow>(*book.app);
        // Installed before show so that every key event the tests send passes through the
        // navigator.
        qApp->installEventFilter(&navigator);
        window->show();
        window->activateWindow();
        // Focus checks need an active window, so the whole run stops here rather than failing
        // every later key test.
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the window did not become active");
    }
    // Keeps qApp from holding a filter that no longer exists when the next test function runs.
    ~OpenWindow() { qApp->removeEventFilter(&navigator); }
    MainWindowModel& w() { return book.w(); }
    // The page number is appended to the button name; for example, showPage(8) clicks
    // "bg_jahaci_8".
    void showPage(int page) { w().click(QString(u"bg_jahaci_"_s + QString::number(page))); }
};

} // namespace

// Uses its own Application and no book, and builds the window before start(), so the settings page
// is reached through a real mouse click.
void MainWindowTest::settingsSavedFromTheRealWindow()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    MainWindow window(app);
    QVERIFY(app.start());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), u"Selvana"_s);

    auto* settings = window.findChild<QPushButton*>(u"bg_jahaci_8"_s);
    QVERIFY(settings);
    QCOMPARE(settings->text(), u"Posta&vke"_s);
    // With nothing opened, the first page button is disabled.
    QVERIFY(!window.findChild<QPushButton*>(u"bg_jahaci_1"_s)->isEnabled());
    QTest::mouseClick(settings, Qt::LeftButton);
    auto* pages = window.findChild<QStackedWidget*>(u"pc_selvana"_s);
    QCOMPARE(pages->currentWidget()->objectName(), u"ts_postavke"_s);

    auto* place = window.findChild<QLineEdit*>(u"ed_ps_mjesto"_s);
    QVERIFY(place && place->isVisible());
    QCOMPARE(place->text(), u"Zagreb"_s);
    place->setFocus();
    // Selecting first makes the typed text replace the old value instead of being appended to it.
    place->selectAll();
    test::typeText(place, u"Varaždin"_s);
    QTest::mouseClick(window.findChild<QPushButton*>(u"bt_ps_spremi"_s), Qt::LeftButton);

    // The save writes into the temporary data folder, so the test reads the file directly.
    QFile ini(tmp.dataFolder() + u"RovarIrorov.ini"_s);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Compares raw bytes rather than a QString, so the check also covers the bytes written for the
    // letters and the \r\n line end.
    QVERIFY(ini.readAll().contains("Naziv=Vara\x9E"
                                   "din\r\n"));
    // The status bar still asks for a subject, year and book, because saving settings opens
    // nothing.
    QCOMPARE(window.findChild<QLabel*>(u"sb_0_1"_s)->text(),
             u"Odaberite subjekta / Odaberite godinu / Otvorite knjigu naloga"_s);
}

void MainWindowTest::numberEditTyping()
{
    NumberEdit edit;
    edit.setDecimals(2);
    edit.show();
    QTest::keyClicks(&edit, u"-12a.5x67"_s);
    QCOMPARE(edit.text(), u"-12,56"_s); // letters refused, "." became ",", third decimal refused
    // A second minus and a second decimal separator are both refused, so the text stays the same.
    QTest::keyClicks(&edit, u"-,"_s);
    QCOMPARE(edit.text(), u"-12,56"_s);
}

// Builds the window by hand without waiting for activation, so every focus check polls with
// QTRY_VERIFY.
void MainWindowTest::enterAndArrowsMoveFocus()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    MainWindow window(app);
    KeyNavigator navigator;
    qApp->installEventFilter(&navigator);
    app.start();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The page is switched through the model rather than by a widget click.
    app.main().click(u"bg_jahaci_8");
    auto* place = window.findChild<QLineEdit*>(u"ed_ps_mjesto"_s);
    auto* base = window.findChild<QLineEdit*>(u"ed_pst_lokacija_baze"_s);
    window.activateWindow();
    place->setFocus();
    QTRY_VERIFY(place->hasFocus());
    // Return from the place field lands on the base location field, and Up and Down then move
    // between the two.
    QTest::keyClick(place, Qt::Key_Return);
    QTRY_VERIFY(base->hasFocus());
    QTest::keyClick(base, Qt::Key_Up);
    QTRY_VERIFY(place->hasFocus());
    QTest::keyClick(place, Qt::Key_Down);
    QTRY_VERIFY(base->hasFocus());
    qApp->removeEventFilter(&navigator);
}

// Typed text -> the date the field stores, or "" when the text is refused.
void MainWindowTest::typedDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("dd.mm.yyyy") << u"14.03.2013"_s << u"14.03.2013"_s;
    // Single-digit day and month are padded: "4.3.2013" is stored as "04.03.2013".
    QTest::newRow("d.m.yyyy") << u"4.3.2013"_s << u"04.03.2013"_s;
    QTest::newRow("final dot") << u"14.03.2013."_s << u"14.03.2013"_s;
    QTest::newRow("d.m.yyyy.") << u"4.3.2013."_s << u"04.03.2013"_s;
    // Eight bare digits are read as ddmmyyyy: 16032013 gives day 16, month 03 and year 2013.
    QTest::newRow("digits") << u"16032013"_s << u"16.03.2013"_s;
    // Rows with an empty stored value expect the text to be refused and the old date kept.
    QTest::newRow("no such day") << u"31.02.2013"_s << QString();
    QTest::newRow("short year") << u"14.3.13"_s << QString();
    QTest::newRow("seven digits") << u"1403201"_s << QString();
    QTest::newRow("dashes") << u"14-03-2013"_s << QString();
}

void MainWindowTest::typedDates()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    OpenWindow run;
    run.showPage(MainWindowModel::Order);
    // A date field, and a picker that writes the stored text beside it.
    const std::pair<QString, QString> targets[] = {{u"nl_3"_s, u"nl_3"_s}, {u"rc_4a"_s, u"rc_4"_s}};
    for (const auto& [picker, field] : targets) {
        // A known date is set through the model first, so a refused entry can be checked as
        // leaving exactly that date.
        run.w().setDate(picker, QDate(2013, 5, 1));
        QCOMPARE(run.w().text(field), u"01.05.2013"_s);
        // The message count is recorded so that mid() below compares only the messages caused by
        // this typing.
        const qsizetype messages = run.book.tmp.dialogs.messages.size();
        auto* edit = test::child<DateEdit>(*run.window, picker);
        QTest::mouseClick(edit, Qt::LeftButton); // clicking in and typing digits works
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return); // moves on: the typing ends
        if (stored.isEmpty()) {
            // A refused entry produces exactly one message, which quotes the typed text.
            QCOMPARE(run.book.tmp.dialogs.messages.mid(messages),
                     QStringList{u"'"_s + typed + u"' nije ispravan datum."_s});
            QCOMPARE(run.w().text(field), u"01.05.2013"_s);
            QCOMPARE(edit->text(), u"01.05.2013"_s);
            QVERIFY(edit->hasFocus()); // back to the date to type it again
        } else {
            QVERIFY(!edit->hasFocus());
            QCOMPARE(run.w().text(field), stored);
            QCOMPARE(run.book.tmp.dialogs.messages.size(), messages);
            QCOMPARE(edit->text(), stored);
        }
    }
}

void MainWindowTest::keysMoveBetweenEntryFieldsOnly_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");         // the check box that opens the entry panel
    QTest::addColumn<QStringList>("helpers"); // lists beside fields
    QTest::addColumn<QStringList>("moves");   // from, by Enter to
    // Moves are read in pairs: Enter from nl_4 lands on nl_5, from nl_8 on nl_8a, and from nl_11
    // on nl_9.
    QTest::newRow("order") << int(MainWindowModel::Order) << QString()
                           << QStringList{u"cb_putnici"_s,  u"cb_zvanje_1"_s,   u"cb_zanimanja_1"_s,
                                          u"cb_mjesta_1"_s, u"cb_prijevoz_1"_s, u"cb_prijevoz_2"_s}
                           << QStringList{u"nl_4"_s, u"nl_5"_s, u"nl_8"_s, u"nl_8a"_s, u"nl_11"_s, u"nl_9"_s};
    QTest::newRow("per diems") << int(MainWindowModel::PerDiems) << u"cb_pn_dnevnice_polja"_s
                               << QStringList{u"cb_zemlje_1"_s, u"cb_valute_2"_s} << QStringList{};
    QTest::newRow("other costs") << int(MainWindowModel::OtherCosts) << u"cb_pn_ostali_polja"_s
                                 << QStringList{u"cb_vrste_1"_s, u"cb_valute_4"_s} << QStringList{};
}

// From every field of a page, Enter and Down go to the next field and Up to the previous one;
// none of them ever stops on a button, a list beside a field or a field that cannot be typed in.
void MainWindowTest::keysMoveBetweenEntryFieldsOnly()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QStringList, helpers);
    QFETCH(QStringList, moves);
    OpenWindow run;
    run.showPage(page);
    // On the per diem and other cost pages the entry fields appear only once this check box is
    // set.
    if (!box.isEmpty())
        run.w().setChecked(box, true);
    QWidget* shown = test::child<QStackedWidget>(*run.window, u"pc_selvana"_s)->currentWidget();
    // The helper lists must be visible, or excluding them by name in landsWell would prove
    // nothing.
    for (const QString& helper : helpers)
        QVERIFY2(test::child<QComboBox>(*run.window, helper)->isVisible(), qPrintable(helper));

    // Returns an empty string when the key lands well, otherwise a description such as "stays:
    // nl_4 -> nl_4" for the failure message.
    auto landsWell = [&](QWidget* from, int key) -> QString {
        from->setFocus();
        // A field that cannot take focus counts as a pass.
        if (!from->hasFocus())
            return QString(); // nothing to start from
        QTest::keyClick(from, Qt::Key(key));
        QWidget* to = QApplication::focusWidget();
        const QString where = from->objectName() + u" -> "_s + (to ? to->objectName() : u"nothing"_s);
        if (!to || to == from)
            return u"stays: "_s + where;
        if (qobject_cast<QAbstractButton*>(to) || helpers.contains(to->objectName()))
            return u"button or list: "_s + where;
        if (auto* edit = qobject_cast<QLineEdit*>(to); edit && edit->isReadOnly())
            return u"read-only: "_s + where;
        return QString();
    };
    int starts = 0;
    // findChildren searches all descendants of the shown page, not only its direct children.
    for (QWidget* field : shown->findChildren<QWidget*>()) {
        const bool typing = qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
                            qobject_cast<QAbstractSpinBox*>(field);
        // Fields with a focus proxy are skipped, because setFocus would give focus to the proxy
        // and the start field would never hold it.
        if (!typing || field->objectName().isEmpty() || !field->isVisible() || !field->isEnabled() ||
            field->focusProxy())
            continue;
        ++starts;
        const bool spinner = qobject_cast<QAbstractSpinBox*>(field) != nullptr;
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Down), int(Qt::Key_Up)}) {
            if (spinner && key != Qt::Key_Return)
                continue; // Down and Up change its value
            const QString fault = landsWell(field, key);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // Up goes back to where Enter came from.
        if (auto* edit = qobject_cast<QLineEdit*>(field);
            edit && !edit->isReadOnly() && !helpers.contains(field->objectName())) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QWidget* next = QApplication::focusWidget();
            if (qobject_cast<QLineEdit*>(next) || qobject_cast<QComboBox*>(next)) {
                QTest::keyClick(next, Qt::Key_Up);
                QCOMPARE(QApplication::focusWidget(), field);
            }
        }
    }
    // Guards against a page whose fields were all skipped, which would make the loop above pass
    // vacuously.
    QVERIFY(starts > 5);
    // Steps through from/to pairs; a trailing unpaired name is ignored.
    for (qsizetype i = 0; i + 1 < moves.size(); i += 2) {
        QWidget* from = test::child<QWidget>(*run.window, moves[i]);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), moves[i + 1]);
    }
}

// At 1024 x 768 (the screen tst_ui is given) the window and the print preview open whole.
void MainWindowTest::windowAndPreviewFitTheScreen()
{
    // availableGeometry leaves out the space taken by panels and task bars.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.size() != QSize(1024, 768))
        QSKIP("needs a screen of 1024 x 768");
    OpenWindow run;
    // frameGeometry includes the window decorations, so the whole window must fit.
    QVERIFY2(screen.contains(run.window->frameGeometry()), "the main window");
    QVERIFY(run.window->minimumSizeHint().width() <= screen.width());
    QVERIFY(test::child<QLabel>(*run.window, u"sb_0_1"_s)->isVisible());

    QRect preview;
    // The timer fires inside the preview's modal loop; it records the dialog's frame and rejects
    // the dialog so that showReportPreview returns.
    QTimer::singleShot(0, [&preview] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        preview = dialog->frameGeometry();
        dialog->reject();
    });
    showReportPreview(
        {LaidOutPage{}}, u"Putni nalog 1/2013"_s, [](const QString&) {}, run.window.get());
    // An empty rectangle means the timer found no modal preview dialog.
    QVERIFY(!preview.isEmpty());
    QVERIFY2(screen.contains(preview), "the print preview");
}

// Every control of the window model is shown by a widget of that name, except the hidden
// tables the window only works on.
void MainWindowTest::everyControlHasAWidget()
{
    OpenWindow run;
    // The names of the model's controls that the window has no widget for; hidden tables and
    // the work tables named are not shown.
    const auto missing = [](const Form& model, const QWidget& window, const QStringList& workTables) {
        QStringList names;
        for (Control* control : model.controls()) {
            // Only grid controls can be excused; every other control needs a widget of the same
            // name.
            if (qobject_cast<GridControl*>(control) &&
                (!control->isVisible() || workTables.contains(control->name())))
                continue;
            if (!window.findChild<QWidget*>(control->name()))
                names << control->name();
        }
        // Joining the names lets QCOMPARE against an empty string print which names are missing.
        return names.join(u' ');
    };
    // The subjects and the order book live on the hidden work page.
    QCOMPARE(missing(run.w(), *run.window, {u"sg_subjekti"_s, u"sg_nalozi"_s, u"sg_obracun"_s}), QString());
    // "Udaljenosti": its distance tables are hidden work tables.
    DistancesWindow distances(*run.book.app);
    QCOMPARE(missing(run.book.app->udaljenosti(), distances, {}), QString());
    // "Loko-vožnja": its five data tables are the hidden work page's.
    QPointer<LokoWindow> loko;
    // open() fills the QPointer with the window it creates.
    LokoWindow::open(*run.book.app, loko, run.window.get());
    QCOMPARE(
        missing(run.book.app->loko(), *loko,
                {u"sg_vozila"_s, u"sg_evidencija"_s, u"sg_djelatnici"_s, u"sg_poslovi"_s, u"sg_relacije"_s}),
        QString());
    // QPointer is null if the window was already deleted, and deleting null does nothing.
    delete loko;
}

void MainWindowTest::qtDialogsSpeakCroatian()
{
    // The button text checked below is Croatian only after the Qt translations are installed.
    QVERIFY(installQtTranslations(*qApp));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"Odustani"_s);

    // A question that asks for "OK" by name offers a button of that name; Cancel stays Croatian.
    QtDialogs dialogs;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QStringList texts;
        for (QAbstractButton* button : box->buttons())
            texts << button->text();
        // Sorting makes the comparison independent of button order; "OK" sorts before "Odustani"
        // because 'K' precedes 'd'.
        texts.sort();
        QCOMPARE(texts, (QStringList{u"OK"_s, u"Odustani"_s}));
        // Clicking OK makes confirm() return true, which the QVERIFY below checks.
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(dialogs.confirm(u"Brisanje"_s, u"Ako želite obrisati odabrani zapis, pritisnite \"OK\"."_s));
}

// Creates the application object and runs every private slot in declaration order; the moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
