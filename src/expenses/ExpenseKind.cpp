/*
 * Describes the four expense kinds as one fixed table: each kind's sheet columns, any extra entry
 * fields, the field that must not be zero, the summed column, and its total field, settlement
 * column and buttons. The rest of the program reaches a kind's spec either through the ExpenseKind
 * enum or by walking expenseKindSpecs(), and kindOf() maps a spec back to its enum value.
 * formatDecimals and formatCell turn a column's CellFormat into the number text that goes into
 * sheet cells.
 */
#include "expenses/ExpenseKind.h"

#include "base/TextForms.h"

namespace selvana {

namespace {

using F = CellFormat;

// Column index = the sheet column: 0 is the running number, and the money columns sit three, two
// and one before the summed column (4 here: Iznos 1, Valuta 2, Tečaj 3).
constexpr SheetColumn kAdvanceColumns[] = {
    {u"Red. broj", F::Number, false}, {u"Iznos", F::Amount, true},        {u"Valuta", F::Text, true},
    {u"Tečaj", F::Rate, true},        {u"Iznos ([kn])", F::Amount, true}, {u"Napomena", F::Text, false},
};

constexpr SheetColumn kPerDiemColumns[] = {
    {u"Red. br.", F::Number, false},     {u"Zemlja", F::Text, false},
    {u"Dnevnica", F::Amount, true},      {u"Broj dnevnica", F::Amount, true},
    {u"Umanjenje (%)", F::Amount, true}, {u"Iznos", F::Amount, true},
    {u"Valuta", F::Text, true},          {u"Tečaj", F::Rate, true},
    {u"Iznos ([kn])", F::Amount, true},  {u"Napomena", F::Text, false},
};

constexpr SheetColumn kTransportColumns[] = {
    {u"Red. broj", F::Number, false},
    {u"Ruta", F::Text, false},
    {u"Prijevozno sredstvo", F::Text, false},
    {u"Brojač - početak", F::Integer, true},
    {u"Brojač - kraj", F::Integer, true},
    {u"Broj km", F::Km, true},
    {u"Iznos", F::Amount, true},
    {u"Valuta", F::Text, true},
    {u"Tečaj", F::Rate, true},
    {u"Iznos ([kn])", F::Amount, true},
    {u"Napomena", F::Text, false},
};

constexpr SheetColumn kOtherColumns[] = {
    {u"Red. broj", F::Number, false}, {u"Vrsta", F::Text, false}, {u"Iznos", F::Amount, true},
    {u"Valuta", F::Text, true},       {u"Tečaj", F::Rate, true},  {u"Iznos ([kn])", F::Amount, true},
    {u"Napomena", F::Text, false},
};

// Prijevoz's only extra field becomes entry field 11, one past its ten entry columns 1..10.
constexpr SheetColumn kCostPerKm[] = {{u"Trošak po 1 km", F::Km, true}};

// The order of the entries must match the ExpenseKind enum: expenseKindSpec indexes this array by
// the enum value, and kindOf subtracts its start.
constexpr ExpenseKindSpec kKinds[] = {
    {u"akontacija",
     u"Akontacije",
     u"Akontacije",
     kAdvanceColumns,
     {},
     1,
     4,
     u"nl_12",
     7,
     {u"fcShapeBtn3", u"fcShapeBtn4", u"fcShapeBtn11"},
     true},
    {u"dnevnice",
     u"Dnevnice",
     u"Dnevnice",
     kPerDiemColumns,
     {},
     2,
     8,
     u"nl_20",
     9,
     {u"fcShapeBtn12", u"fcShapeBtn13", u"fcShapeBtn14"},
     true},
    {u"prijevoz",
     u"Prijevoz",
     u"Prijevoz",
     kTransportColumns,
     kCostPerKm,
     6,
     9,
     u"nl_21",
     11,
     {u"fcShapeBtn15", u"fcShapeBtn16", u"fcShapeBtn17"},
     false},
    {u"ostali",
     u"Ostali",
     u"Ostali troškovi",
     kOtherColumns,
     {},
     2,
     5,
     u"nl_22",
     13,
     {u"fcShapeBtn18", u"fcShapeBtn19", u"fcShapeBtn20"},
     true},
};

} // namespace

std::span<const ExpenseKindSpec> expenseKindSpecs()
{
    return kKinds;
}

const ExpenseKindSpec& expenseKindSpec(ExpenseKind kind)
{
    // The enum value is used directly as the array index.
    return kKinds[static_cast<int>(kind)];
}

ExpenseKind kindOf(const ExpenseKindSpec& kind)
{
    // Valid only for a reference into kKinds; a copied spec would give a meaningless index.
    return static_cast<ExpenseKind>(&kind - kKinds);
}

static_assert(std::size(kKinds) == kExpenseKindCount);

// Both NumberField decimals and cell text come from this value, so the fields and the sheet always
// agree.
int formatDecimals(CellFormat format)
{
    switch (format) {
    case F::Amount:
    case F::Km: return 2;
    case F::Rate: return 6;
    case F::Integer: return 0;
    case F::Text:
    case F::Number: break;
    }
    return -1;
}

QString formatCell(double value, CellFormat format)
{
    // Thousands grouping is on for every format except Km.
    return TextForms::formatNumber(value, formatDecimals(format), format != F::Km);
}

} // namespace selvana
