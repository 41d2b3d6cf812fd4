/*
 * Declares the order and settlement fields of one form and moves them to and from the current rows
 * of the sg_nalozi and sg_obracun tables. WriteOrder turns each field into a cell according to its
 * column's form, and ShowOrder does the reverse. ShowOrder first empties the page, then reads
 * every field separately, so a cell that cannot be read is recorded in m_damage and the other
 * fields are still shown. The date and time pickers are tied both ways to the stored texts. Any
 * change to those texts zeroes the trip days and hours. m_suppressTripReset blocks that reset from
 * the moment ShowOrder runs until the user enters the nl_8a picker.
 */
#include "orders/OrderPage.h"

#include "base/AppError.h"
#include "base/StorableText.h"
#include "base/TextForms.h"
#include "expenses/ExpenseSheets.h"
#include "forms/Clock.h"
#include "forms/Form.h"
#include "lists/LookupListsPage.h"
#include "orders/OrderRecord.h"
#include "storage/PackedTable.h"
#include "storage/SplitText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Selects what declare builds: a single-line or read-only TextField, a multi-line TextField that
// also checks line joints, a DateField, or a NumberField that uses the definition's decimals.
enum class Kind { Text, Lines, Date, Number, ReadOnlyText };

// The decimals value is read only for Kind::Number, and a null caption or hint becomes an empty
// QString through str.
struct FieldDef {
    const char16_t* name;
    Kind kind;
    int decimals;
    const char16_t* caption;
    const char16_t* hint;
};

// The order fields, declared in this sequence. nl_7 is read-only because only its picker, nl_8a,
// writes it.
constexpr FieldDef kOrderFields[] = {
    {u"nl_0", Kind::Number, 0, u"Broj naloga", nullptr},
    {u"nl_2", Kind::Text, 0, u"Mjesto izrade naloga", nullptr},
    {u"nl_3", Kind::Date, 0, u"Datum izrade naloga", nullptr},
    {u"nl_4", Kind::Text, 0, u"Ime i prezime", nullptr},
    {u"nl_5", Kind::Text, 0, u"Zvanje", nullptr},
    {u"nl_6", Kind::Text, 0, u"Zanimanje", nullptr},
    {u"nl_7", Kind::ReadOnlyText, 0, u"Datum polaska", nullptr},
    {u"nl_8", Kind::Text, 0, u"Mjesto putovanja", nullptr},
    {u"nl_9", Kind::Lines, 0, u"Zadaci", nullptr},
    {u"nl_10", Kind::Number, 1, u"Br. dana putov.", u"Moguće trajanje putovanja"},
    {u"nl_11", Kind::Number, 2, u"Iznos dnevnice", nullptr},
    {u"nl_12", Kind::Number, 2, u"Akontacija - ukupno", u"Dani predujam za putne troškove"},
    {u"nl_13", Kind::Text, 0, u"Akontacija - slovima", nullptr},
    {u"nl_14", Kind::Text, 0, u"Prijevozno sredstvo u odlasku", nullptr},
    {u"nl_15", Kind::Text, 0, u"Prijevozno sredstvo u dolasku", nullptr},
    {u"nl_16", Kind::Number, 0, u"Rok za pism. iz.", u"Rok za podnošenje izvješća"},
    {u"nl_17", Kind::Lines, 0, u"Prilozi", nullptr},
    {u"nl_18", Kind::Lines, 0, u"Izvješće", nullptr},
};

// The settlement fields, which include nl_20 to nl_22. rc_4, rc_5, rc_6 and rc_18 are read-only
// texts that only their pickers write.
constexpr FieldDef kSettlementFields[] = {
    {u"rc_2", Kind::Number, 0, u"Broj priloga", nullptr},
    {u"rc_4", Kind::ReadOnlyText, 0, u"Datum dolaska", nullptr},
    {u"rc_5", Kind::ReadOnlyText, 0, u"Vrijeme polaska", nullptr},
    {u"rc_6", Kind::ReadOnlyText, 0, u"Vrijeme dolaska", nullptr},
    {u"rc_8", Kind::Number, 2, u"Ukupan broj dnevnica", nullptr},
    {u"nl_20", Kind::Number, 2, u"Dnevnice - ukupno", nullptr},
    {u"nl_21", Kind::Number, 2, u"Ukupni troškovi prijevoza", nullptr},
    {u"nl_22", Kind::Number, 2, u"Ostali troškovi - ukupno", nullptr},
    {u"rc_18", Kind::ReadOnlyText, 0, u"Datum izrade obračuna", nullptr},
    {u"rc_19", Kind::Text, 0, u"Mjesto izrade obračuna", nullptr},
    {u"rc_20", Kind::Number, 2, u"Ukupno sati", nullptr},
};

// Order fields a lookup list learns from when the user leaves them.
constexpr std::pair<const char16_t*, LookupListsPage::List> kLearningFields[] = {
    {u"nl_4", LookupListsPage::Putnici},   {u"nl_5", LookupListsPage::Zvanje},
    {u"nl_6", LookupListsPage::Zanimanja}, {u"nl_8", LookupListsPage::Mjesta},
    {u"nl_14", LookupListsPage::Prijevoz}, {u"nl_15", LookupListsPage::Prijevoz},
};

// Two backslash characters, which separate the lines of a multi-line field inside one cell.
const QString kLineJoint = u"\\\\"_s;

// Lines are stored joined by "\\": a line holding it, or ending in "\", would come back cut
// in other places.
void checkLineJoints(const QString& text)
{
    // A trailing carriage return is chopped off each line, so text with CRLF line ends is checked
    // the same way as text with LF line ends.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // For example, the lines "dir\" and "x" would be joined as "dir\" followed by the joint
        // and then "x". The first two of those three backslashes would be read back as the joint,
        // leaving "dir" and "\x".
        if (line.contains(kLineJoint) || line.endsWith(u'\\'))
            throw AppError(u"Redak teksta ne smije sadržavati \"\\\\\" niti završavati znakom \"\\\"."_s);
    }
}

// Turns the null caption or hint pointers in the tables into a null QString.
QString str(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Adds one control to the form under the definition's name. Every kind then gets the definition's
// caption and hint after the switch.
void declare(Form& form, const FieldDef& def)
{
    Control* control = nullptr;
    switch (def.kind) {
    case Kind::Text:
    case Kind::ReadOnlyText: {
        auto& field = form.add<TextField>(str(def.name));
        field.setReadOnly(def.kind == Kind::ReadOnlyText);
        field.setValidator([](const QString& text) { StorableText::check(text); });
        control = &field;
        break;
    }
    case Kind::Lines: {
        auto& field = form.add<TextField>(str(def.name));
        field.setMultiLine(true);
        field.setValidator([](const QString& text) {
            StorableText::check(text, true);
            checkLineJoints(text);
        });
        control = &field;
        break;
    }
    case Kind::Date: control = &form.add<DateField>(str(def.name)); break;
    case Kind::Number: {
        auto& field = form.add<NumberField>(str(def.name), def.decimals);
        // Digit grouping is on only for fields with decimals. declareSettlementFields later
        // reverses this for rc_20 and rc_2.
        field.setGrouping(def.decimals > 0);
        control = &field;
        break;
    }
    }
    control->setCaption(str(def.caption));
    control->setHint(str(def.hint));
}

// A zero and an empty text are the same in a cell: nothing.
QString numberCell(double value, const QString& shown)
{
    // In WriteOrder this writes zero as an empty cell. When ShowOrder reads an empty Shortest
    // order cell, it skips it, and the field keeps the zero that ClearOrderFields set.
    return value == 0.0 ? QString() : shown;
}

} // namespace

// The declaring steps must run in this order: declareTripControls looks up nl_7, rc_4, rc_5, rc_6
// and rc_20, and those are added by the two steps before it.
OrderPage::OrderPage(Form& main, ExpenseSheets& sheets, LookupListsPage& lookups, Clock& clock)
    : m_main(main), m_lookups(lookups), m_clock(clock), m_sheets(sheets)
{
    declareOrderFields();
    declareSettlementFields();
    declareTripControls();
}

void OrderPage::declareOrderFields()
{
    for (const FieldDef& def : kOrderFields)
        declare(m_main, def);
    // The order number is only ever set by code. It starts at 1 until an order is shown.
    auto& number = m_main.get<NumberField>(u"nl_0");
    number.setReadOnly(true);
    number.setValue(1);
    // These defaults hold only until the first clear, because ClearOrderFields sets nl_11 back to
    // zero and never restores 170.
    m_main.get<NumberField>(u"nl_11").setValue(170);
    m_main.get<DateField>(u"nl_3").setDate(m_clock.today());

    // Each field's text is handed to its lookup list when the user leaves the field. The list is
    // copied into the lambda through an init-capture, while the field is captured by reference to
    // the form's control.
    for (const auto& [name, list] : kLearningFields) {
        auto& field = m_main.get<TextField>(QString::fromUtf16(name));
        field.onLeave([this, &field, list = list] { m_lookups.autoAdd(list, field.text()); });
    }
    // Each button created here copies the text of ed_ps_mjesto into its target field, nl_2 or
    // rc_19.
    auto fromSettings = [this](const QString& button, const QString& target) {
        auto& b = m_main.add<Button>(button, u"Iz postavki"_s);
        b.setHint(u"Unesi iz postavki"_s);
        b.onClick([this, target] { m_main.get<TextField>(target).setText(m_main.text(u"ed_ps_mjesto")); });
    };
    fromSettings(u"fcShapeBtn5"_s, u"nl_2"_s);
    fromSettings(u"fcShapeBtn6"_s, u"rc_19"_s);
}

void OrderPage::declareSettlementFields()
{
    for (const FieldDef& def : kSettlementFields)
        declare(m_main, def);
    // rc_20 has 2 decimals and so was given grouping by declare. rc_2 has none, but it is grouped
    // anyway, so 1234 is shown as 1.234.
    m_main.get<NumberField>(u"rc_20").setGrouping(false);
    m_main.get<NumberField>(u"rc_2").setGrouping(true); // ",0": 1.234
}

void OrderPage::declareTripControls()
{
    // The pickers write the texts that are stored; every pick counts. A picker shows what its
    // text holds, so a shown or new order never leaves another order's day in it.
    auto datePicker = [this](const QString& name, const QString& target, const QString& format) {
        // Links the picker and the stored text in both directions. Because the picker always
        // notifies, picking the day it already shows still rewrites the text.
        auto& picker = m_main.add<DateField>(name);
        auto& text = m_main.get<TextField>(target);
        picker.setAlwaysNotify(true);
        picker.onChange([&picker, &text, format] { text.setText(picker.date().toString(format)); });
        // The picker follows its text, so a cleared or newly shown text never leaves another
        // order's day in the picker.
        text.onChange([&picker, &text] { picker.showValue(TextForms::parseDate(text.text())); });
        return &picker;
    };
    auto timePicker = [this](const QString& name, const QString& target) {
        auto& picker = m_main.add<TimeField>(name);
        auto& text = m_main.get<TextField>(target);
        picker.setAlwaysNotify(true);
        picker.onChange([&picker, &text] { text.setText(picker.text()); });
        text.onChange([&picker, &text] { picker.showValue(TextForms::parseTime(text.text())); });
    };
    // Entering the departure picker ends the suppression that ShowOrder set, so later edits of the
    // trip texts zero the days and hours again. The picker is returned so that onEnter can be
    // attached here.
    datePicker(u"nl_8a"_s, u"nl_7"_s, u"dd.MM.yyyy"_s)->onEnter([this] { m_suppressTripReset = false; });
    datePicker(u"rc_4a"_s, u"rc_4"_s, u"dd.MM.yyyy"_s);
    datePicker(u"rc_18a"_s, u"rc_18"_s, u"dd.MM.yyyy."_s);
    timePicker(u"rc_5a"_s, u"rc_5"_s);
    timePicker(u"rc_6a"_s, u"rc_6"_s);

    // A change to any of these four texts zeroes nl_10 and rc_20 through resetTrip. rc_18 is not
    // one of them.
    for (const QString& name : {u"nl_7"_s, u"rc_4"_s, u"rc_5"_s, u"rc_6"_s})
        m_main.get<TextField>(name).onChange([this] { resetTrip(); });

    // Read-only: its value comes only from rc_20's change handler.
    auto& perDiems = m_main.add<NumberField>(u"ce_br_dnevnica"_s, 1);
    perDiems.setCaption(u"Broj dnevnica"_s);
    perDiems.setHint(u"Broj dnevnica za putovanja u zemlji; za putovanja u inozemstvo dnevnice se "
                     u"izračunavaju u prozoru \"Udaljenosti\", na stranici \"Dnevnice\""_s);
    perDiems.setReadOnly(true);
    auto& hours = m_main.get<NumberField>(u"rc_20");
    // No hours, no per diems: a shown or new order never keeps another order's number.
    hours.onChange([&hours, &perDiems] {
        // For example, 26,5 hours round to 26, which is 1 day plus 2 hours, so the result is 1 per
        // diem.
        perDiems.setValue(hours.value() != 0.0 ? domesticPerDiems(hours.value()) : 0.0);
    });

    auto& clearDeparture = m_main.add<Button>(u"SpeedButton2"_s, u"Obriši"_s);
    clearDeparture.setHint(u"Obriši datum i vrijeme polaska"_s);
    // The two counts are zeroed here directly, so clearing the departure zeroes them even while
    // m_suppressTripReset would block resetTrip.
    clearDeparture.onClick([this] {
        m_main.get<TextField>(u"nl_7").setText(QString());
        m_main.get<TextField>(u"rc_5").setText(QString());
        m_main.get<NumberField>(u"nl_10").setValue(0);
        m_main.get<NumberField>(u"rc_20").setValue(0);
    });
    auto& clearReturn = m_main.add<Button>(u"SpeedButton1"_s, u"Obriši"_s);
    clearReturn.setHint(u"Obriši datum i vrijeme dolaska"_s);
    clearReturn.onClick([this] {
        m_main.get<TextField>(u"rc_4").setText(QString());
        m_main.get<TextField>(u"rc_6").setText(QString());
    });
    auto& compute = m_main.add<Button>(u"SpeedButton3"_s, u"Izračunaj"_s);
    compute.setHint(u"Izračunaj ukupan broj dana i sati"_s);
    compute.onClick([this] { computeTrip(); });
}

// Does nothing between a ShowOrder and the next entry into nl_8a, so loading an order keeps its
// stored days and hours.
void OrderPage::resetTrip()
{
    if (m_suppressTripReset)
        return;
    m_main.get<NumberField>(u"nl_10").setValue(0);
    m_main.get<NumberField>(u"rc_20").setValue(0);
}

// llrint rounds in the current rounding mode, which by default sends a half to the even number.
double OrderPage::domesticPerDiems(double hours)
{
    // Whole hours, halves to the even number: 26,5 h count as 26, 7,5 h as 8.
    const long long h = std::llrint(hours);
    const long long days = h / 24;
    const long long rest = h % 24;
    // A leftover of 0 to 7 hours adds nothing, 8 to 11 hours adds a half day, and 12 to 23 hours
    // adds a whole day. For example, 7,5 h rounds to 8 and gives 0,5, while 36 h gives 1 + 1 = 2.
    if (rest < 8)
        return double(days);
    return rest < 12 ? days + 0.5 : days + 1.0;
}

void OrderPage::computeTrip()
{
    const QString departureDate = m_main.text(u"nl_7");
    const QString returnDate = m_main.text(u"rc_4");
    const QString departureTime = m_main.text(u"rc_5");
    const QString returnTime = m_main.text(u"rc_6");
    // Empty texts and texts that cannot be parsed raise the same message.
    if (departureDate.isEmpty() || returnDate.isEmpty() || departureTime.isEmpty() || returnTime.isEmpty())
        throw AppError(u"Datumi i vremena dolaska i polaska nisu upisani."_s);

    // Calendar arithmetic without a time zone: a trip across the spring-forward hour is as long
    // as its clock times say, and 02:30 on that night is a time like any other.
    const QDate departureDay = TextForms::parseDate(departureDate);
    const QDate arrivalDay = TextForms::parseDate(returnDate);
    const QTime departureAt = TextForms::parseTime(departureTime);
    const QTime arrivalAt = TextForms::parseTime(returnTime);
    if (!departureDay.isValid() || !arrivalDay.isValid() || !departureAt.isValid() || !arrivalAt.isValid())
        throw AppError(u"Datumi i vremena dolaska i polaska nisu upisani."_s);
    auto& days = m_main.get<NumberField>(u"nl_10");
    auto& hours = m_main.get<NumberField>(u"rc_20");
    // Days are whole calendar days between the two dates. For example, leaving on 01.03 at 22:00
    // and returning on 03.03 at 06:30 gives 2 days and 2*1440 - 16*60 + 30 = 1950 minutes, which
    // is 32,5 hours.
    const qint64 dayCount = departureDay.daysTo(arrivalDay);
    const qint64 minutes = dayCount * 1440 + (arrivalAt.hour() - departureAt.hour()) * 60 +
                           (arrivalAt.minute() - departureAt.minute());
    // Both counts are zeroed before the exception, so a return before the departure leaves no
    // stale result.
    if (minutes < 0) {
        hours.setValue(0);
        days.setValue(0);
        throw AppError(u"Datum povratka je manji od datuma polaska."_s);
    }
    hours.setValue(double(minutes) / 60.0);
    days.setValue(double(dayCount));
}

// Empty lines are dropped. For example, "a", an empty line and "b" are stored as "a", the joint,
// "b", so blank lines do not come back.
QString OrderPage::joinLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : QString(text).replace(u"\r\n"_s, u"\n"_s).split(u'\n'))
        if (!line.isEmpty())
            lines.push_back(line);
    return lines.join(kLineJoint);
}

// Drops empty pieces and joins the rest with CRLF, which reverses joinLines apart from the blank
// lines joinLines removed.
QString OrderPage::splitLines(const QString& cell)
{
    QStringList lines;
    for (const QString& piece : SplitText(cell, kLineJoint))
        if (!piece.isEmpty())
            lines.push_back(piece);
    return lines.join(u"\r\n"_s);
}

// Writes the page into the current row of each table. The column lists decide which field goes
// into each cell and how it is formed.
void OrderPage::WriteOrder()
{
    GridTable& orders = m_main.table(u"sg_nalozi");
    GridTable& settlements = m_main.table(u"sg_obracun");
    const int orderRow = orders.currentRow();
    const int settlementRow = settlements.currentRow();

    // Cells are formed first, so a sheet that cannot be packed changes no row.
    QStringList orderCells;
    for (const RecordColumn& column : orderColumns()) {
        const QString name = QString::fromUtf16(column.field);
        switch (column.form) {
        case CellForm::Lines: orderCells << joinLines(m_main.text(name)); break;
        case CellForm::Shortest: {
            const double value = m_main.value(name);
            orderCells << numberCell(value, TextForms::formatShortest(value));
            break;
        }
        default: orderCells << m_main.text(name); break;
        }
    }
    QStringList settlementCells;
    for (const RecordColumn& column : settlementColumns()) {
        const QString name = QString::fromUtf16(column.field);
        switch (column.form) {
        case CellForm::Sheet: settlementCells << PackTable(m_main.table(name)); break;
        case CellForm::Display: {
            const double value = m_main.value(name);
            settlementCells << numberCell(value, m_main.text(name));
            break;
        }
        case CellForm::Shortest: {
            const double value = m_main.value(name);
            settlementCells << numberCell(value, TextForms::formatShortest(value));
            break;
        }
        default: settlementCells << m_main.text(name); break;
        }
    }

    GridTable::Batch batchOrders(orders);
    GridTable::Batch batchSettlements(settlements);
    // Each table's column count is set to the number of cells formed, so every cell of the row is
    // written at its column index.
    if (orders.colCount() != int(orderCells.size()))
        orders.setColCount(int(orderCells.size()));
    settlements.setColCount(int(settlementCells.size()));
    for (int c = 0; c < orderCells.size(); ++c)
        orders.setCell(c, orderRow, orderCells[c]);
    for (int c = 0; c < settlementCells.size(); ++c)
        settlements.setCell(c, settlementRow, settlementCells[c]);
}

// Empties the recorded damage and the order's texts and numbers. nl_0 and nl_3 are left as they
// are, and clearing nl_7 triggers resetTrip unless a reset is suppressed.
void OrderPage::ClearOrderFields()
{
    m_damage.clear();
    for (const QString& name : {u"nl_2"_s, u"nl_4"_s, u"nl_5"_s, u"nl_6"_s, u"nl_7"_s, u"nl_8"_s, u"nl_13"_s,
                                u"nl_14"_s, u"nl_15"_s, u"nl_9"_s, u"nl_17"_s, u"nl_18"_s})
        m_main.get<TextField>(name).setText(QString());
    for (const QString& name :
         {u"nl_10"_s, u"nl_11"_s, u"nl_12"_s, u"nl_16"_s, u"nl_20"_s, u"nl_21"_s, u"nl_22"_s, u"nl_23"_s})
        m_main.get<NumberField>(name).setValue(0);
}

// Zeroes and empties the settlement fields, then clears every expense sheet through m_sheets.
void OrderPage::ClearSettlement()
{
    for (const QString& name : {u"rc_2"_s, u"rc_8"_s, u"rc_16"_s, u"rc_17"_s, u"rc_20"_s})
        m_main.get<NumberField>(name).setValue(0);
    for (const QString& name : {u"rc_4"_s, u"rc_5"_s, u"rc_6"_s, u"rc_18"_s, u"rc_19"_s})
        m_main.get<TextField>(name).setText(QString());
    m_sheets.clearAll();
}

// Builds the message from the order number that ShowOrder kept and one line for each field that
// could not be read.
QString OrderPage::damageText() const
{
    return u"Nalog pod rednim brojem "_s + m_damagedNumber + u" nije moguće pročitati u cijelosti:\n"_s +
           m_damage.join(u'\n') + u"\nPrikazan je bez tih podataka i ne može se spremiti."_s;
}

// Shows the current rows of both tables on the page. m_suppressTripReset is left true when this
// returns, so the texts filled in here do not zero days and hours.
void OrderPage::ShowOrder()
{
    // Showing another order never loses its stored days and hours.
    m_suppressTripReset = true;
    GridTable& orders = m_main.table(u"sg_nalozi");
    GridTable& settlements = m_main.table(u"sg_obracun");
    const int orderRow = orders.currentRow();
    const int settlementRow = settlements.currentRow();

    // The whole page is emptied first, so nothing of the previous order stays under this number.
    m_damage.clear();
    // Taken from column 0 before anything is cleared, so damageText names the order being shown.
    m_damagedNumber = orders.cell(0, orderRow);
    ClearOrderFields();
    ClearSettlement();
    // Catches an AppError separately for each field and records it as "caption: error", or as
    // "name: error" when the caption is empty. A damaged cell therefore skips only its own field.
    const auto show = [this](const QString& name, const std::function<void()>& fill) {
        try {
            fill();
        } catch (const AppError& error) {
            const QString caption = m_main.control(name).caption();
            m_damage << (caption.isEmpty() ? name : caption) + u": "_s + error.text();
        }
    };

    const auto columns = orderColumns();
    for (int c = 0; c < int(columns.size()); ++c) {
        const QString name = QString::fromUtf16(columns[c].field);
        const QString cell = orders.cell(c, orderRow);
        show(name, [&] {
            switch (columns[c].form) {
            // Year columns are not shown in any field.
            case CellForm::Year: break;
            case CellForm::Shortest:
                if (!cell.isEmpty())
                    m_main.get<NumberField>(name).setValue(TextForms::parseNumber(cell));
                break;
            case CellForm::Date:
                // Only the first 10 characters are parsed. An invalid date leaves the DateField
                // unchanged, because ClearOrderFields does not reset it.
                if (!cell.isEmpty()) {
                    const QDate date = TextForms::parseDate(cell.left(10));
                    if (date.isValid())
                        m_main.get<DateField>(name).setDate(date);
                }
                break;
            case CellForm::Lines: m_main.get<TextField>(name).setText(splitLines(cell)); break;
            default: m_main.get<TextField>(name).setText(cell); break;
            }
        });
    }

    const auto settlement = settlementColumns();
    for (int c = 0; c < int(settlement.size()); ++c) {
        const QString name = QString::fromUtf16(settlement[c].field);
        const QString cell = settlements.cell(c, settlementRow);
        show(name, [&] {
            switch (settlement[c].form) {
            // WriteOnly columns are written by WriteOrder but never read back.
            case CellForm::WriteOnly: break;
            case CellForm::Display:
            case CellForm::Shortest:
                m_main.get<NumberField>(name).setValue(TextForms::parseNumber(cell));
                break;
            case CellForm::Sheet: break; // after the fields, below
            default: m_main.get<TextField>(name).setText(cell); break;
            }
        });
    }
    // Expense sheets are filled after all the fields. A sheet whose cell is empty stays as
    // cleared, and the kind is the spec's position in expenseKindSpecs().
    for (const ExpenseKindSpec& kind : expenseKindSpecs()) {
        const QString cell = settlements.cell(kind.settlementColumn, settlementRow);
        if (cell.isEmpty())
            continue;
        const auto which = static_cast<ExpenseKind>(&kind - expenseKindSpecs().data());
        show(kind.sheetName(), [&] {
            // After a sheet is unpacked, RowToFields(which, 1) is called for it, and any failure
            // here is recorded under the sheet's name.
            UnpackTable(cell, m_sheets.sheet(which));
            m_sheets.RowToFields(which, 1);
        });
    }
}

} // namespace selvana
