/*
 * Drives Form and its controls through the ScriptedDialogs double, checking by control name what
 * values and texts show, which handlers fire and how often, and how errors surface. Each test
 * builds its own dialogs and form, adds controls with add<T>, then acts through the form's by-name
 * calls or the returned control references. Refused input is expected to appear once in
 * dialogs.messages. Misuse of a name or of a control kind throws std::invalid_argument and leaves
 * that list untouched.
 */
#include "TestDoubles.h"
#include "base/AppError.h"
#include "base/StorableText.h"
#include "forms/Form.h"
#include "tst_forms.h"

#include <QRandomGenerator>
#include <QTest>

using namespace selvana;
using namespace Qt::StringLiterals;

// A field with 2 decimals keeps its rounded, shown value. For example, 2.675 shows as 2,68 and
// reads back as 2.68, so 2.6800001 rounds to the same 2,68 and fires no change.
void FormTest::numberFieldKeepsShownValue()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& amount = form.add<NumberField>(u"ce_iznos"_s, 2);
    int changes = 0;
    amount.onChange([&] { ++changes; });

    form.setValue(u"ce_iznos", 2.675);
    QCOMPARE(form.value(u"ce_iznos"), 2.68);
    QCOMPARE(form.text(u"ce_iznos"), u"2,68"_s);
    form.setValue(u"ce_iznos", 2.6800001); // same shown value: no change
    QCOMPARE(changes, 1);

    // Typed text uses dot grouping and comma decimals, so "1.234,5" reads as 1234.5.
    form.setText(u"ce_iznos", u"1.234,5"_s);
    QCOMPARE(form.value(u"ce_iznos"), 1234.5);
    form.setText(u"ce_iznos", u"abc"_s); // refused, value kept, one message
    QCOMPARE(form.value(u"ce_iznos"), 1234.5);
    // The message text matches the one TextForms::parseNumber raises, shown once through the
    // dialogs double.
    QCOMPARE(dialogs.messages, QStringList{u"'abc' is not a valid floating point value"_s});

    // With zero shown empty, 0.001 rounds to 0,00 and so shows as an empty string.
    amount.setZeroShownEmpty(true);
    form.setValue(u"ce_iznos", 0.001);
    QCOMPARE(form.text(u"ce_iznos"), QString());
}

void FormTest::changeRuleChainTerminates()
{
    // total = amount x rate, and a typed total recomputes amount: rounding stops the loop.
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& amount = form.add<NumberField>(u"amount"_s, 2);
    auto& rate = form.add<NumberField>(u"rate"_s, 6);
    auto& total = form.add<NumberField>(u"total"_s, 2);
    int fired = 0;
    amount.onChange([&] {
        ++fired;
        total.setValue(amount.value() * rate.value());
    });
    rate.onChange([&] { total.setValue(amount.value() * rate.value()); });
    total.onChange([&] {
        ++fired;
        if (rate.value() != 0)
            amount.setValue(total.value() / rate.value());
    });

    // Trace: amount 123.45 × rate 7.534567 ≈ 930.1423, so total stores 930.14. Total's handler
    // then sets amount to 930.14 / 7.534567 ≈ 123.4497, which rounds back to 123.45, fires no
    // change and ends the chain.
    form.setValue(u"rate", 7.534567);
    form.setValue(u"amount", 123.45);
    QCOMPARE(form.text(u"total"), u"930,14"_s);
    // fired counts only the amount and total handler runs. The bound of 10 catches an endless
    // rounding loop without fixing an exact count.
    QVERIFY(fired < 10);
    QCOMPARE(form.value(u"amount"), 123.45);
}

void FormTest::errorHandlerShowsOneMessage()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& inner = form.add<Button>(u"inner"_s);
    auto& outer = form.add<Button>(u"outer"_s);
    bool afterInner = false;
    // The AppError raised in the inner click must unwind through the outer handler, so afterInner
    // stays false and only one message is shown.
    inner.onClick([] { throw AppError(u"Cannot Create x"_s); });
    outer.onClick([&] {
        form.click(u"inner"); // a nested entry point: its error ends the outer action too
        afterInner = true;
    });

    form.click(u"outer");
    QCOMPARE(dialogs.messages, QStringList{u"Cannot Create x"_s});
    QVERIFY(!afterInner);

    outer.setEnabled(false);
    form.click(u"outer"); // a disabled button cannot be pressed
    QCOMPARE(dialogs.messages.size(), 1);
}

// Unknown names, and known names used with the wrong control kind, both throw
// std::invalid_argument instead of showing a message. The thrown text must contain the missing
// name.
void FormTest::unknownNameFailsLoudly()
{
    test::ScriptedDialogs dialogs;
    Form form(u"Tfr_x"_s, dialogs);
    form.add<TextField>(u"nl_4"_s);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.text(u"nl_44"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.click(u"nl_4"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.isChecked(u"nl_4"));
    // The exception is caught directly so its message text itself can be checked.
    try {
        form.text(u"nl_44");
    } catch (const std::invalid_argument& e) {
        QVERIFY(QString::fromUtf8(e.what()).contains(u"nl_44"_s));
    }
    QVERIFY(dialogs.messages.isEmpty());
}

void FormTest::choiceListSortsCroatianAndTakesFirstValue()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    // The bool asks for sorting: cb_sorted must take the Croatian order from the collation tests,
    // while cb_plain keeps the given order.
    auto& sorted = form.add<ChoiceList>(u"cb_sorted"_s, true);
    auto& plain = form.add<ChoiceList>(u"cb_plain"_s, false);
    const QStringList names = {u"Žuti"_s,   u"cvjetni"_s, u"Čakovec"_s, u"Split"_s,    u"šibenik"_s,
                               u"Zagreb"_s, u"Cres"_s,    u"Đakovo"_s,  u"Dubrovnik"_s};
    sorted.setTexts(names);
    plain.setTexts(names);
    QCOMPARE(form.items(u"cb_sorted"),
             (QStringList{u"Cres"_s, u"cvjetni"_s, u"Čakovec"_s, u"Dubrovnik"_s, u"Đakovo"_s, u"Split"_s,
                          u"šibenik"_s, u"Zagreb"_s, u"Žuti"_s}));
    QCOMPARE(form.items(u"cb_plain"), names);

    int chosen = 0;
    // Two entries share the text Primjer. Choosing by text must take the first in list order,
    // value 101, and fire the choose handler once.
    sorted.setEntries({{u"Primjer"_s, u"101"_s}, {u"Primjer"_s, u"102"_s}, {u"Alfa"_s, u"100"_s}});
    sorted.onChoose([&] { ++chosen; });
    form.choose(u"cb_sorted", u"Primjer"_s);
    QCOMPARE(form.itemValue(u"cb_sorted"), u"101"_s);
    QCOMPARE(chosen, 1);
    // Choosing a text that no entry has throws instead of showing a message.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.choose(u"cb_sorted", u"Beta"_s));

    // Entries appended to the last ones (a new order) land where sorting all of them puts them,
    // after equal texts; the same entries again change nothing.
    QList<ChoiceList::Entry> entries;
    // Each value is the entry's position in the growing list, so entries with equal texts stay
    // distinct when grown and whole are compared.
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.append({names[i], QString::number(i)});
    auto& grown = form.add<ChoiceList>(u"cb_grown"_s, true);
    auto& whole = form.add<ChoiceList>(u"cb_whole"_s, true);
    grown.setEntries(entries);
    // The appended texts reach the front of the order (A) and tie with existing names, either
    // exactly (Zagreb) or by case only (čakovec, cres).
    for (const QString& text : {u"čakovec"_s, u"Zagreb"_s, u"cres"_s, u"A"_s, u"Ž"_s}) {
        entries.append({text, QString::number(entries.size())});
        grown.setEntries(entries);
    }
    whole.setEntries(entries);
    QCOMPARE(grown.entries(), whole.entries());
    // refills counts entriesChanged signals; resetting identical entries must emit none.
    int refills = 0;
    connect(&grown, &ChoiceList::entriesChanged, this, [&] { ++refills; });
    grown.setEntries(entries);
    QCOMPARE(refills, 0);
}

void FormTest::choiceListMovesChangedEntriesOnly()
{
    // Entry by entry and through setEntries, a list must show what sorting all its entries
    // anew shows, ties (texts equal but for case) in the given order; a change to nothing
    // changes nothing.
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& live = form.add<ChoiceList>(u"cb_live"_s, true);
    auto& plain = form.add<ChoiceList>(u"cb_plain"_s, false);
    int refills = 0;
    connect(&live, &ChoiceList::entriesChanged, this, [&] { ++refills; });
    // The pool mixes case-only ties, l and lj words, a sign the collator keys itself and a null
    // text, so edits keep producing ties and both kinds of key.
    const QStringList pool = {u"Ana"_s,  u"ana"_s, u"Ljubo"_s, u"Lz"_s, u"Čedo"_s, u"cedo"_s,
                              u"Đuro"_s, u"Dž"_s,  u"é"_s,     u"e"_s,  QString(), u"Ivo 2"_s};
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    // Every entry gets a fresh value, so no two entries are equal even when their texts tie, and
    // any order mismatch becomes visible.
    int nextValue = 0;
    const auto anEntry = [&]() -> ChoiceList::Entry {
        return {pool[random.bounded(int(pool.size()))], QString::number(nextValue++)};
    };
    QList<ChoiceList::Entry> given;
    for (int i = 0; i < 200; ++i)
        given << anEntry();
    live.setEntries(given);
    plain.setEntries(given);
    // Each step makes an edit, then checks live against a freshly sorted list and plain against
    // given itself.
    for (int step = 0; step < 400; ++step) {
        const int before = refills;
        const int at = int(random.bounded(int(given.size())));
        // Cases 0 to 2 insert, remove or replace one entry at a random index. Draws 4 and 5 both
        // reach the batch edit, so it runs a third of the time.
        switch (random.bounded(6)) {
        case 0: {
            const ChoiceList::Entry e = anEntry();
            given.insert(at, e);
            live.insertEntry(at, e);
            plain.insertEntry(at, e);
            break;
        }
        case 1:
            given.remove(at);
            live.removeEntry(at);
            plain.removeEntry(at);
            break;
        case 2: {
            const ChoiceList::Entry e = anEntry();
            given[at] = e;
            live.replaceEntry(at, e);
            plain.replaceEntry(at, e);
            break;
        }
        case 3:
            // Writes back the entry already there, then resets the same entries; neither call may
            // emit entriesChanged.
            live.replaceEntry(at, given[at]);
            live.setEntries(given);
            QCOMPARE(refills, before);
            break;
        default: { // a few entries changed, added or gone in one setEntries
            // k starts at a drawn 0..3 and counts down to 0, so one to four edits go into one
            // setEntries call. A removal with one entry left becomes a replace.
            for (int k = int(random.bounded(4)); k >= 0; --k) {
                const int where = int(random.bounded(int(given.size())));
                const int what = int(random.bounded(3));
                if (what == 0)
                    given.insert(where, anEntry());
                else if (what == 1 && given.size() > 1)
                    given.remove(where);
                else
                    given[where] = anEntry();
            }
            live.setEntries(given);
            plain.setEntries(given);
        }
        }
        // fresh is built on its own, outside the form, and sorts the current entries from scratch
        // for comparison.
        ChoiceList fresh(u"cb_fresh"_s, true);
        fresh.setEntries(given);
        if (live.entries() != fresh.entries())
            QFAIL(qPrintable(u"step "_s + QString::number(step) + u", seed "_s + QString::number(seed)));
        QCOMPARE(plain.entries(), given);
    }

    // A list that takes another's entries goes on from them as if it had sorted them itself.
    auto& copy = form.add<ChoiceList>(u"cb_copy"_s, true);
    // Index 0 is a position in given, not in the sorted list. For copy to equal fresh,
    // replaceEntry must address the copy's entries by given position too.
    copy.setEntriesOf(live);
    QCOMPARE(copy.entries(), live.entries());
    const ChoiceList::Entry last{u"Ana"_s, u"last"_s};
    given[0] = last;
    copy.replaceEntry(0, last);
    ChoiceList fresh(u"cb_fresh"_s, true);
    fresh.setEntries(given);
    QCOMPARE(copy.entries(), fresh.entries());
    // plain is unsorted, so taking the copy's entries must yield them in given order, not in the
    // copy's sorted order.
    plain.setEntriesOf(copy);
    QCOMPARE(plain.entries(), given);
}

// A radio group reads -1 with nothing chosen. Its items are clickable as the group name plus
// _index, and its text is the chosen item's caption.
void FormTest::radioItemsAndButtonsByName()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    form.addRadioGroup(u"rg_izvjestaji"_s, {u"a"_s, u"b"_s, u"c"_s});
    QCOMPARE(form.value(u"rg_izvjestaji"), -1.0);
    form.click(u"rg_izvjestaji_2");
    QCOMPARE(form.value(u"rg_izvjestaji"), 2.0);
    QCOMPARE(form.text(u"rg_izvjestaji"), u"c"_s);
}

void FormTest::validatorRefusesAndKeepsText()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& field = form.add<TextField>(u"ed_x"_s);
    // A validator refuses text by throwing AppError. The field keeps its previous text, and the
    // error's text becomes one dialog message.
    field.setValidator([](const QString& t) {
        if (t.contains(u'|'))
            throw AppError(u"Znak | nije dopušten."_s);
    });
    form.setText(u"ed_x", u"dobro"_s);
    form.setText(u"ed_x", u"lo|še"_s);
    QCOMPARE(form.text(u"ed_x"), u"dobro"_s);
    QCOMPARE(dialogs.messages, QStringList{u"Znak | nije dopušten."_s});

    // What a table file cannot hold is refused at input; Croatian letters and € pass.
    auto& stored = form.add<TextField>(u"ed_y"_s);
    stored.setValidator([](const QString& t) { StorableText::check(t); });
    // The four refused texts (a tab, a check mark, a Han character and a CR LF break) add four
    // messages to the earlier one, five in all. The field stays empty throughout.
    for (const QString& bad : {u"a\tb"_s, u"kvačica ✓"_s, u"中"_s, u"red\r\nred"_s}) {
        form.setText(u"ed_y", bad);
        QCOMPARE(form.text(u"ed_y"), QString());
    }
    QCOMPARE(dialogs.messages.size(), 5);
    // Croatian letters in both cases, digits, spaces and the euro sign pass and add no message.
    form.setText(u"ed_y", u"Čćđšž ČĆĐŠŽ 100 €"_s);
    QCOMPARE(form.text(u"ed_y"), u"Čćđšž ČĆĐŠŽ 100 €"_s);
    QCOMPARE(dialogs.messages.size(), 5);
}

// Each row names a field, a typed text and the exact message expected; the field's shown text must
// stay as it was.
void FormTest::dateAndTimeRefusedInCroatian_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such day") << u"dt_datum"_s << u"31.02.2013"_s
                                 << u"'31.02.2013' nije ispravan datum."_s;
    QTest::newRow("not a date") << u"dt_datum"_s << u"sutra"_s << u"'sutra' nije ispravan datum."_s;
    QTest::newRow("no such hour") << u"dt_vrijeme"_s << u"24:00"_s << u"'24:00' nije ispravno vrijeme."_s;
    QTest::newRow("not a time") << u"dt_vrijeme"_s << u"9.30"_s << u"'9.30' nije ispravno vrijeme."_s;
}

void FormTest::dateAndTimeRefusedInCroatian()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    // Both fields get starting values, so there is a shown text to compare against after the
    // refusal.
    form.add<DateField>(u"dt_datum"_s).setDate(QDate(2013, 5, 14));
    form.add<TimeField>(u"dt_vrijeme"_s).setTime(QTime(9, 30));
    const QString before = form.text(field);

    form.setText(field, typed);
    QCOMPARE(dialogs.messages, QStringList{message});
    QCOMPARE(form.text(field), before);
}

namespace {

// One control of every kind; the date and time start empty and at midnight.
void addEveryKind(Form& form)
{
    form.add<TextField>(u"ed_t"_s);
    form.add<NumberField>(u"ed_n"_s, 2);
    form.add<DateField>(u"dt_d"_s);
    form.add<TimeField>(u"dt_t"_s);
    form.add<ChoiceList>(u"cb_c"_s).setTexts({u"Split"_s, u"Zagreb"_s});
    form.add<CheckBox>(u"ck_c"_s, u"Ispis"_s);
    form.add<Button>(u"bt_b"_s, u"&Spremi"_s);
    form.add<Label>(u"lb_l"_s, u"Ukupno"_s);
    form.add<Panel>(u"pn_p"_s, u"Ploča"_s);
    auto& pages = form.add<PageControl>(u"pc_p"_s);
    // Each page is a Panel added to the form under its own name. The page control's text is that
    // name, for example ts_2 at index 1.
    pages.addPage(&form.add<Panel>(u"ts_1"_s));
    pages.addPage(&form.add<Panel>(u"ts_2"_s));
    form.addRadioGroup(u"rg_r"_s, {u"a"_s, u"b"_s});
    // A grid with arguments 2 and 3; controlsShowTextOrCaption expects it to have 3 rows.
    form.add<GridControl>(u"sg_g"_s, 2, 3);
}

} // namespace

// Rows list the controls that take typed text and what they then show. The loop adds controls with
// no text to set, which must throw naming the control.
void FormTest::typingByControlKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("takesText");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << u"ed_t"_s << u"Zagreb"_s << true << u"Zagreb"_s;
    // The typed 1234,5 is parsed and shown again with grouping and two decimals.
    QTest::newRow("number, formatted") << u"ed_n"_s << u"1234,5"_s << true << u"1.234,50"_s;
    QTest::newRow("date") << u"dt_d"_s << u"1.2.2013"_s << true << u"01.02.2013"_s;
    // A blank typed text clears the date, which then shows empty.
    QTest::newRow("date cleared") << u"dt_d"_s << u" "_s << true << QString();
    QTest::newRow("time") << u"dt_t"_s << u"7:45"_s << true << u"07:45"_s;
    // A choice list takes a text that is none of its items.
    QTest::newRow("choice, any text") << u"cb_c"_s << u"Rijeka"_s << true << u"Rijeka"_s;
    QTest::newRow("label caption") << u"lb_l"_s << u"Sveukupno"_s << true << u"Sveukupno"_s;
    for (const char* name : {"ck_c", "bt_b", "rg_r", "sg_g"})
        QTest::newRow(name) << QString::fromLatin1(name) << u"x"_s << false << QString();
}

void FormTest::typingByControlKind()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, takesText);
    QFETCH(QString, shown);
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    addEveryKind(form);
    // The date gets a value first, so the cleared row shows a real clearing and not an already
    // empty field.
    form.get<DateField>(u"dt_d").setDate(QDate(2013, 5, 14));
    // takesText tells which path is expected. A throw must carry exactly the name followed by "
    // has no text to set".
    try {
        form.setText(name, typed);
        QVERIFY(takesText);
    } catch (const std::invalid_argument& e) {
        QVERIFY(!takesText);
        QCOMPARE(QString::fromUtf8(e.what()), name + u" has no text to set"_s);
        return;
    }
    QCOMPARE(form.text(name), shown);
    QVERIFY(dialogs.messages.isEmpty());
}

void FormTest::controlsShowTextOrCaption()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    addEveryKind(form);
    // Reading through a const Form shows that text, value and table are const queries.
    const Form& shown = form;

    QCOMPARE(shown.text(u"ck_c"), u"Ispis"_s);
    QCOMPARE(shown.text(u"bt_b"), u"&Spremi"_s);
    QCOMPARE(shown.text(u"pn_p"), u"Ploča"_s);
    // An unchosen radio group shows empty. The date starts empty while the time starts at 00:00.
    QCOMPARE(shown.text(u"rg_r"), QString());
    QCOMPARE(shown.text(u"dt_d"), QString());
    QCOMPARE(shown.text(u"dt_t"), u"00:00"_s);
    form.setValue(u"rg_r", 1);
    QCOMPARE(shown.text(u"rg_r"), u"b"_s);
    form.get<PageControl>(u"pc_p").setIndex(1);
    QCOMPARE(shown.text(u"pc_p"), u"ts_2"_s);
    QCOMPARE(shown.value(u"pc_p"), 1.0);
    QCOMPARE(shown.table(u"sg_g").rowCount(), 3);

    // What a control does not have fails loudly, naming it.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, shown.text(u"sg_g"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, shown.value(u"ed_t"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.setValue(u"pc_p", 0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.click(u"lb_l"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, shown.table(u"ed_t"));

    // Clicking the enabled, unchecked box turns it on.
    form.click(u"ck_c");
    QVERIFY(form.isChecked(u"ck_c"));
    form.get<CheckBox>(u"ck_c").setEnabled(false);
    form.click(u"ck_c"); // a disabled box does not turn over
    QVERIFY(form.isChecked(u"ck_c"));
}

void FormTest::pickersKeepWholeMinutesAndNotifyEveryPick()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& time = form.add<TimeField>(u"dt_t"_s);
    auto& date = form.add<DateField>(u"dt_d"_s);
    auto& picker = form.add<DateField>(u"dt_pick"_s);
    picker.setAlwaysNotify(true);
    QStringList changes;
    // Each handler records its control's name, so the final list shows which control changed and
    // how often.
    for (Control* c : QList<Control*>{&time, &date, &picker})
        c->onChange([&changes, c] { changes << c->name(); });

    // Seconds are dropped, so 9:30:59 becomes 9:30. Then 9:30:01 is the same minute, and only this
    // call and the midnight call fire.
    time.setTime(QTime(9, 30, 59));
    QCOMPARE(time.time(), QTime(9, 30));
    time.setTime(QTime(9, 30, 1)); // the same minute: no change
    time.setTime(QTime());         // no time is midnight
    QCOMPARE(time.time(), QTime(0, 0));

    // The same date twice fires once. The invalid day clears the date and fires again, so dt_d
    // appears twice.
    date.setDate(QDate(2013, 5, 14));
    date.setDate(QDate(2013, 5, 14));
    date.setDate(QDate(2013, 2, 31)); // an invalid date is none
    QCOMPARE(date.date(), QDate());
    // With always-notify set, picking the same date again still fires, giving two dt_pick entries.
    picker.setDate(QDate(2013, 5, 14));
    picker.setDate(QDate(2013, 5, 14)); // a picker's every pick counts

    QCOMPARE(changes, (QStringList{u"dt_t"_s, u"dt_t"_s, u"dt_d"_s, u"dt_d"_s, u"dt_pick"_s, u"dt_pick"_s}));
}

void FormTest::everyRegistrationAddsAHandler()
{
    test::ScriptedDialogs dialogs;
    Form form(u"f"_s, dialogs);
    auto& button = form.add<Button>(u"bt_b"_s);
    auto& list = form.add<ChoiceList>(u"cb_c"_s);
    list.setTexts({u"Split"_s});
    auto& grid = form.add<GridControl>(u"sg_g"_s, 2, 3);
    QStringList ran;
    // Two passes register a second handler of each kind. Both are expected to run in registration
    // order, the second not replacing the first.
    for (const QString& n : {u"1"_s, u"2"_s}) {
        button.onClick([&ran, n] { ran << u"click "_s + n; });
        button.onLeave([&ran, n] { ran << u"leave "_s + n; });
        button.onEnter([&ran, n] { ran << u"enter "_s + n; });
        list.onChoose([&ran, n] { ran << u"choose "_s + n; });
        list.onChange([&ran, n] { ran << u"change "_s + n; });
        grid.onSelectCell([&ran, n](int col, int row) { ran << u"cell %1,%2 "_s.arg(col).arg(row) + n; });
    }
    // A handler registered while they run waits for the next event.
    button.onClick([&button, &ran] { button.onClick([&ran] { ran << u"late"_s; }); });

    form.enter(u"bt_b");
    form.click(u"bt_b");
    form.leave(u"bt_b");
    // Choosing fires the change handlers before the choose handlers, as the expected list shows.
    form.choose(u"cb_c", u"Split"_s);
    form.selectCell(u"sg_g", 1, 2);
    QCOMPARE(ran, (QStringList{u"enter 1"_s, u"enter 2"_s, u"click 1"_s, u"click 2"_s, u"leave 1"_s,
                               u"leave 2"_s, u"change 1"_s, u"change 2"_s, u"choose 1"_s, u"choose 2"_s,
                               u"cell 1,2 1"_s, u"cell 1,2 2"_s}));
    ran.clear();
    // The handler added during the first click runs only now, after the two earlier ones. The
    // registering handler also runs again and adds another late handler, which only a later click
    // would run.
    form.click(u"bt_b");
    QCOMPARE(ran, (QStringList{u"click 1"_s, u"click 2"_s, u"late"_s}));
}
