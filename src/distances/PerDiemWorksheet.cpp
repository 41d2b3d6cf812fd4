/*
 * Drives the per-diem worksheet page. declare builds the grid sg_dnevnice with its entry fields,
 * read-only totals and buttons on the form, and setUp fills the country list and puts the home
 * country into the first line. Selecting a grid row copies it into the entry fields
 * (TablicaUPolja), and Dodaj writes them back (PoljaUTablicu). After each edit the private hours
 * are refreshed, the computed per diems are cleared, the totals are recomputed and a document name
 * is proposed. Obriši and Isprazni clear one line or all lines, and Dnevnice hands the sheet with
 * the total and private hours to PerDiemRules::IzracunDnevnica. Hours are kept in the grid as
 * decimal text with a comma and split back into hours and minutes for the spinners.
 */
#include "distances/PerDiemWorksheet.h"

#include "base/StorableText.h"
#include "base/TextForms.h"
#include "distances/DistancesHost.h"
#include "distances/PerDiemRules.h"
#include "forms/Form.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

using namespace PerDiemRules;

// The eleven columns match the eleven titles in kTitles; kRows counts the title row 0 as well.
constexpr int kCols = 11;
constexpr int kRows = 15;
constexpr int kCurrencyCol = 8;
constexpr int kAmountCol = 9;
constexpr int kRateCol = 10;
constexpr double kMinute = 0.016666667; // hours per minute, as the stored sheets were made
constexpr int kMaxHours = 9999;

const QString kHome = u"Hrvatska"_s;
const QString kPrivate = u"Privatno"_s;
const QString kBusiness = u"Poslovno"_s;

constexpr const char16_t* kTitles[kCols] = {
    u"Br.",
    u"Zemlja",
    u"Sati - odlazak",
    u"Sati - dolazak",
    u"Sati - ostanak",
    u"Ukupno",
    u"Privatno/Poslovno",
    u"Broj dnevnica",
    u"Valuta",
    u"Iznos dnevnice",
    u"Tečaj",
};

// The three legs: the worksheet column and its hour and minute spinners.
struct Leg {
    int col;
    const char16_t* hours;
    const char16_t* minutes;
    const char16_t* caption;
};
// Each leg's column is where PoljaUTablicu writes its hours and where showHours reads them back,
// so the legs fill columns 2 to 4 in order.
constexpr Leg kLegs[] = {
    {2, u"h_odlazak", u"m_odlazak", u"Odlazak (h+min)"},
    {3, u"h_dolazak", u"m_dolazak", u"Dolazak (h+min)"},
    {4, u"h_ostanak", u"m_ostanak", u"Ostanak (h+min)"},
};

// The totals under the worksheet and the column each sums.
constexpr std::pair<const char16_t*, int> kTotals[] = {
    {u"ce_odlazak_ukupno", 2}, {u"ce_dolazak_ukupno", 3}, {u"ce_ostanak_ukupno", 4},
    {u"ce_sveukupno", 5},      {u"ce_br_dnevnica", 7},
};

QString str(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Rows 1 to 14, empty cells skipped, "." removed and "," as the decimal point.
double columnSum(const GridTable& t, int col, const std::function<bool(int)>& counts = {})
{
    double sum = 0;
    for (int r = kFirstLine; r <= kLastLine; ++r) {
        const QString cell = t.cell(col, r);
        // An empty counts accepts every row; Privatno passes one that keeps only the private
        // lines.
        if (!cell.isEmpty() && (!counts || counts(r)))
            sum += TextForms::parseNumber(cell);
    }
    return sum;
}

} // namespace

PerDiemWorksheet::PerDiemWorksheet(Form& form, DistancesHost& host) : m_form(form), m_host(host)
{
    declare();
}

void PerDiemWorksheet::declare()
{
    auto& grid = m_form.add<GridControl>(u"sg_dnevnice"_s, kCols, kRows, 1, 1);
    grid.table().setMultiLine(true);
    // The right-aligned columns are the three legs, the row total and the per-diem count, which
    // are the columns UkupnoSati sums.
    grid.setRightAligned({2, 3, 4, 5, 7});
    for (int c = 0; c < kCols; ++c)
        grid.table().setCell(c, 0, str(kTitles[c]));
    grid.table().SelectRow(kFirstLine);
    // Every cell selection reloads the entry fields from that row, so values not yet written with
    // Dodaj are replaced.
    grid.onSelectCell([this](int, int row) { TablicaUPolja(row); });

    auto& country = m_form.add<TextField>(u"ed_zemlja"_s);
    country.setHint(u"Odaberite zemlju iz padajuće liste ili ju direktno upišite u polje"_s);
    country.setCaption(u"Zemlja"_s);
    country.setValidator([](const QString& text) { StorableText::check(text); });
    auto& countries = m_form.add<ChoiceList>(u"cb_zemlje_u"_s);
    countries.setEditable(false);
    countries.setHint(u"Odaberite zemlju iz postojeće liste zemalja"_s);
    countries.onChoose([this] { chooseCountry(); });

    for (const Leg& leg : kLegs) {
        auto& hours = m_form.add<NumberField>(str(leg.hours), 0);
        hours.setCaption(str(leg.caption));
        hours.setGrouping(false);
        hours.setRange(0, kMaxHours);
        auto& minutes = m_form.add<NumberField>(str(leg.minutes), 0);
        // Minutes stop at 45 and become hundredths of an hour through kMinute, for example 45 min
        // gives 0,75.
        minutes.setRange(0, 45);
    }

    auto& kind = m_form.addRadioGroup(u"rg_privatno"_s, {kPrivate, kBusiness});
    m_form.alias(u"rb_privatno"_s, m_form.control(u"rg_privatno_0"));
    m_form.alias(u"rb_poslovno"_s, m_form.control(u"rg_privatno_1"));
    m_form.control(u"rb_privatno")
        .setHint(
            u"Ako se unosi privatno utrošeno vrijeme, onda odaberite \"Privatno\" i vrijeme ostanka. \r\n"
            u"::::::::::::::::::::::::\r\nVremena odlaska i dolaska trebaju biti 0."_s);
    // Index 1, Poslovno, is the default, and TablicaUPolja resets to it as well.
    kind.setIndex(1);

    auto& currency = m_form.add<TextField>(u"ed_valuta"_s);
    currency.setCaption(u"Valuta:"_s);
    currency.setValidator([](const QString& text) { StorableText::check(text); });
    m_form.add<NumberField>(u"ce_izn_dnv"_s, 2).setCaption(u"Iznos dnevnice:"_s);
    m_form.add<NumberField>(u"ce_tecaj"_s, 6).setCaption(u"Tečaj:"_s);

    const std::pair<const char16_t*, const char16_t*> totalCaptions[] = {
        {u"ce_odlazak_ukupno", u"Odlazak"},    {u"ce_dolazak_ukupno", u"Dolazak"},
        {u"ce_ostanak_ukupno", u"Ostanak"},    {u"ce_sveukupno", u"Ukupno sati"},
        {u"ce_br_dnevnica", u"Broj dnevnica"},
    };
    for (const auto& [name, caption] : totalCaptions) {
        auto& total = m_form.add<NumberField>(str(name), 2);
        total.setCaption(str(caption));
        total.setReadOnly(true);
    }
    // Hidden, it carries the private stay hours from dodaj and obrisi to dnevnice.
    auto& privateHours = m_form.add<NumberField>(u"ce_privatno"_s, 2);
    privateHours.setVisible(false);
    privateHours.setReadOnly(true);

    auto& add = m_form.add<Button>(u"fcShapeBtn12"_s, u"&Dodaj"_s);
    add.setHint(u"Dodaj podatke o vremenu u odabrani red tablice"_s);
    add.onClick([this] { dodaj(); });
    auto& remove = m_form.add<Button>(u"fcShapeBtn13"_s, u"&Obriši"_s);
    remove.setHint(u"Brisanje odabranog reda u tablici"_s);
    remove.onClick([this] { obrisi(); });
    m_form.add<Button>(u"bt_dnevnice"_s, u"&Dnevnice"_s).onClick([this] { dnevnice(); });
    auto& clear = m_form.add<Button>(u"fcButtonGroup5fcShapeBtn3"_s, u"Ispra&zni"_s);
    clear.setHint(u"Obriši sadržaj tablice"_s);
    clear.onClick([this] { isprazni(); });
}

void PerDiemWorksheet::setUp()
{
    m_form.get<ChoiceList>(u"cb_zemlje_u").setTexts(m_host.countries().ColumnTexts(0));
    // Row 1 always holds the home country; PoljaUTablicu rewrites it there whatever ed_zemlja
    // holds.
    sheet().setCell(kCountryCol, kFirstLine, kHome);
}

GridTable& PerDiemWorksheet::sheet()
{
    return m_form.table(u"sg_dnevnice");
}

void PerDiemWorksheet::showHours(int col, const QString& hourField, const QString& minuteField, int row)
{
    const QString cell = sheet().cell(col, row);
    if (cell.isEmpty())
        return;
    // A cell "2,75" gives 2 hours and round(0,75 × 60) = 45 minutes; an empty cell leaves the
    // fields at the zero TablicaUPolja set.
    const double hours = TextForms::parseNumber(cell);
    const double whole = std::trunc(hours);
    m_form.get<NumberField>(hourField).setValue(whole);
    m_form.get<NumberField>(minuteField).setValue(std::round((hours - whole) * 60));
}

void PerDiemWorksheet::TablicaUPolja(int row)
{
    // Every field is reset first, so the title row or empty cells leave the fields cleared rather
    // than showing the previous line.
    m_form.get<TextField>(u"ed_zemlja").setText(QString());
    for (const Leg& leg : kLegs) {
        m_form.get<NumberField>(str(leg.hours)).setValue(0);
        m_form.get<NumberField>(str(leg.minutes)).setValue(0);
    }
    auto& kind = m_form.get<RadioGroup>(u"rg_privatno");
    kind.setIndex(1);
    m_form.get<TextField>(u"ed_valuta").setText(QString());
    m_form.get<NumberField>(u"ce_izn_dnv").setValue(0);
    m_form.get<NumberField>(u"ce_tecaj").setValue(0);
    if (row < 1)
        return;
    const GridTable& t = sheet();
    m_form.get<TextField>(u"ed_zemlja").setText(t.cell(kCountryCol, row));
    for (const Leg& leg : kLegs)
        showHours(leg.col, str(leg.hours), str(leg.minutes), row);
    // Any kind but Privatno, an empty cell included, shows as business.
    kind.setIndex(t.cell(kKindCol, row) == kPrivate ? 0 : 1);
    m_form.get<TextField>(u"ed_valuta").setText(t.cell(kCurrencyCol, row));
    m_form.get<NumberField>(u"ce_izn_dnv").setValue(TextForms::parseNumber(t.cell(kAmountCol, row)));
    m_form.get<NumberField>(u"ce_tecaj").setValue(TextForms::parseNumber(t.cell(kRateCol, row)));
}

void PerDiemWorksheet::PoljaUTablicu()
{
    GridTable& t = sheet();
    const int r = t.currentRow();
    // With the title row or no row selected, nothing is written.
    if (r < kFirstLine)
        return;
    GridTable::Batch batch(t);
    t.setCell(kCountryCol, r, r == kFirstLine ? kHome : m_form.text(u"ed_zemlja"));
    double total = 0;
    for (const Leg& leg : kLegs) {
        // For 2 h 30 min this is 2 + 30 × 0.016666667 = 2.50000001, written as "2,50".
        const double hours = m_form.value(str(leg.hours)) + m_form.value(str(leg.minutes)) * kMinute;
        const QString text = TextForms::formatNumber(hours, 2, false);
        t.setCell(leg.col, r, text);
        // The total adds the written text back, so it sums the rounded values the cells show.
        total += TextForms::parseNumber(text);
    }
    const int kind = m_form.get<RadioGroup>(u"rg_privatno").index();
    // An index beyond 1 leaves the kind empty, and Privatno does not count such a line.
    t.setCell(kKindCol, r, kind == 0 ? kPrivate : kind == 1 ? kBusiness : QString());
    t.setCell(kTotalCol, r, TextForms::formatShortest(total));
    // The totals read only the hour and count columns, so they can be refreshed before the
    // currency cells are written.
    UkupnoSati();
    t.setCell(kCurrencyCol, r, m_form.text(u"ed_valuta"));
    t.setCell(kAmountCol, r, m_form.text(u"ce_izn_dnv"));
    t.setCell(kRateCol, r, m_form.text(u"ce_tecaj"));
    t.NumberRows(0);
}

double PerDiemWorksheet::Privatno() const
{
    const GridTable& t = m_form.table(u"sg_dnevnice");
    // Only the stay column of lines marked Privatno counts; their departure and arrival hours do
    // not.
    return columnSum(t, kStayCol, [&t](int r) { return t.cell(kKindCol, r) == kPrivate; });
}

void PerDiemWorksheet::UkupnoSati()
{
    const GridTable& t = sheet();
    // Every sum first: a cell that is no number leaves all totals as they were.
    double sums[std::size(kTotals)];
    for (size_t i = 0; i < std::size(kTotals); ++i)
        sums[i] = columnSum(t, kTotals[i].second);
    for (size_t i = 0; i < std::size(kTotals); ++i)
        m_form.get<NumberField>(str(kTotals[i].first)).setValue(sums[i]);
}

QString PerDiemWorksheet::ImeFilea() const
{
    const GridTable& t = m_form.table(u"sg_dnevnice");
    QString name = kHome + u'_';
    // The scan starts below the home line and stops at the first row without a country: with
    // Austrija and Njemačka in rows 2 and 3 the name is "Hrvatska_Austrija_Njemačka", and with
    // none the chop turns "Hrvatska_" into "Hrvatska".
    for (int r = 2; r <= kLastLine && !t.cell(kCountryCol, r).isEmpty(); ++r)
        name += t.cell(kCountryCol, r) + u'_';
    name.chop(1);
    return name;
}

void PerDiemWorksheet::clearPerDiems()
{
    GridTable& t = sheet();
    GridTable::Batch batch(t);
    // Only the per-diem count is cleared; hours, currency, amount and rate stay.
    for (int r = kFirstLine; r <= kLastLine; ++r)
        t.setCell(kPerDiemsCol, r, QString());
}

void PerDiemWorksheet::dodaj()
{
    PoljaUTablicu();
    // The private hours are taken after the row is written, so the new line counts.
    m_form.get<NumberField>(u"ce_privatno").setValue(Privatno());
    // Every entry makes the computed per diems stale.
    clearPerDiems();
    UkupnoSati();
    m_form.get<TextField>(u"ed_ime").setText(ImeFilea());
}

void PerDiemWorksheet::obrisi()
{
    GridTable& t = sheet();
    const int r = t.currentRow();
    if (r < kFirstLine)
        return; // the title row is no line
    {
        GridTable::Batch batch(t);
        // The first line keeps its home country and loses only the columns from 2 on.
        if (r == kFirstLine) {
            for (int c = 2; c <= kPerDiemsCol; ++c)
                t.setCell(c, r, QString());
        } else {
            for (int c = kCountryCol; c <= kPerDiemsCol; ++c)
                t.setCell(c, r, QString());
            t.DeleteRow(r);
            // After the deletion the row count is set back to kRows, so the worksheet keeps its
            // size.
            t.setRowCount(kRows);
        }
    }
    m_form.get<NumberField>(u"ce_privatno").setValue(Privatno());
    clearPerDiems();
    m_form.get<TextField>(u"ed_ime").setText(ImeFilea());
    UkupnoSati();
}

void PerDiemWorksheet::isprazni()
{
    GridTable& t = sheet();
    {
        GridTable::Batch batch(t);
        // Clearing stops at the amount column, so the rate column keeps its values; the first line
        // keeps its country.
        for (int r = kFirstLine; r <= kLastLine; ++r)
            for (int c = r == kFirstLine ? 2 : kCountryCol; c <= kAmountCol; ++c)
                t.setCell(c, r, QString());
    }
    m_form.get<TextField>(u"ed_ime").setText(QString());
    UkupnoSati();
}

void PerDiemWorksheet::dnevnice()
{
    // The rules get the total and private hours as the fields hold them, and UkupnoSati then
    // refreshes the per-diem count total from the cells.
    PerDiemRules::IzracunDnevnica(sheet(), m_form.value(u"ce_sveukupno"), m_form.value(u"ce_privatno"));
    UkupnoSati();
}

void PerDiemWorksheet::chooseCountry()
{
    const QString chosen = m_form.text(u"cb_zemlje_u");
    GridTable countries = m_host.countries();
    // Columns of the country table used here: 0 the name, 1 the per-diem amount and 2 the
    // currency.
    const int k = countries.FindInColumn(0, chosen);
    if (k >= 0) {
        m_form.get<TextField>(u"ed_zemlja").setText(countries.cell(0, k));
        m_form.get<NumberField>(u"ce_izn_dnv").setValue(TextForms::parseNumber(countries.cell(1, k)));
        m_form.get<TextField>(u"ed_valuta").setText(countries.cell(2, k));
    }
    GridTable currencies = m_host.currencies();
    // The rate is looked up even when no country is found, by whatever currency the field holds,
    // such as one typed by hand.
    const int j = currencies.FindInColumn(0, m_form.text(u"ed_valuta"));
    if (j >= 0)
        m_form.get<NumberField>(u"ce_tecaj").setValue(TextForms::parseNumber(currencies.cell(1, j)));
}

void PerDiemWorksheet::clearTripColumns()
{
    GridTable& t = sheet();
    GridTable::Batch batch(t);
    for (int r = kFirstLine; r <= kLastLine; ++r)
        for (int c = r == kFirstLine ? 2 : kCountryCol; c <= kPerDiemsCol; ++c)
            t.setCell(c, r, QString());
}

int PerDiemWorksheet::filledLines() const
{
    const GridTable& t = m_form.table(u"sg_dnevnice");
    int k = 0;
    // With countries in rows 1 to 3 and row 4 empty, k ends at 3; the count never goes past
    // kLastLine.
    while (k < kLastLine && !t.cell(kCountryCol, k + 1).isEmpty())
        ++k;
    return k;
}

} // namespace selvana
