#pragma once

#include "expenses/ExpenseKind.h"
#include "expenses/HomeCurrency.h"

#include <QString>
#include <QStringList>

namespace selvana {

class GridTable;
class Network;

// What the "Udaljenosti" window reads from and writes into the main window, and nothing more;
// the main window's model implements it.
class DistancesHost {
public:
    virtual ~DistancesHost();

    virtual QString subjectNumber() const = 0;
    virtual QString subjectName() const = 0;
    virtual int year() const = 0;
    // The money of the open book, which keeps it until it is opened again.
    virtual HomeCurrency homeCurrency() const { return HomeCurrency::forYear(year()); }
    virtual bool isBookOpen() const = 0;
    // The shown order: its number ("" when none), traveller and destination.
    virtual QString orderNumber() const = 0;
    virtual QString traveller() const = 0;
    virtual QString destination() const = 0;

    // Entry field n of an expense kind's page, as if typed: its rules run. Throws AppError
    // when the field refuses the text.
    virtual void setEntryField(ExpenseKind kind, int field, const QString& text) = 0;
    // A per-diem record from entry fields 1.. as given, added to the shown order and saved
    // as "&Dodaj" on the per-diem page does.
    virtual void addPerDiemLine(const QStringList& fields) = 0;

    // The countries list (country, amount of one per diem, currency) and the currencies list
    // (code, rate) of the lookup lists.
    virtual const GridTable& countries() const = 0;
    virtual const GridTable& currencies() const = 0;
    // A field of the current subject by its name, "ed_sb_..." (the letterhead of a printout).
    virtual QString subjectField(const QString& name) const = 0;

    // One line of a per-diem calculation into the shown order's per-diem sheet: a new sheet
    // line (the first, empty one when the sheet has none), its amounts worked out by the
    // entry fields' rules. Nothing is saved: the user saves the order.
    struct PerDiemTransfer {
        QString country;
        QString perDiem;
        QString count;
        QString currency;
        QString rate;
    };
    virtual void appendPerDiemRecord(const PerDiemTransfer& line) = 0;
    // The per-diem page with its entry fields, running numbers and totals brought up to date.
    virtual void showPerDiemSheet() = 0;

    // The installation's network: the route planner's and the fuel page's addresses, the client.
    virtual const Network& network() const = 0;
    // The program's manual, as "&Upute" of the main window opens it.
    virtual void showHelp() = 0;
};

} // namespace selvana
