#pragma once

#include "expenses/HomeCurrency.h"
#include "reports/LaidOutPage.h"

#include <QList>
#include <QString>

#include <memory>

namespace selvana {

class Clock;
class Form;
class LokoHost;
class LokoPrintout;
class ReportEngine;
class VehiclesPage;

// The page "Izvještaji" (TabSheet3): drives of the open log chosen by month, vehicle or
// employee in sg_izvjestaj with four totals, and their printout rp_loko.
class LokoReportsPage {
public:
    enum Kind { Month = 1, VehicleYear, EmployeeYear, VehicleMonth, EmployeeMonth };

    LokoReportsPage(Form& form, Clock& clock, LokoHost& host, const VehiclesPage& vehicles);
    ~LokoReportsPage();

    Kind kind() const;
    // Layout B (with make and plate) for kinds 1, 3 and 5.
    static bool withMakes(Kind kind);
    // ".03." for March: what a drive's date "dd.mm.yyyy" holds in that month.
    static QString monthKey(int month);

    void Button1Click(); // "Kreiranje"
    // rp_loko as printed, for the kind chosen now and the table as last built.
    QList<LaidOutPage> pages();
    QString title() const;
    void Button2Click(); // "Ispis"

    // The captions that name the home currency follow it.
    void showHomeCurrency(const HomeCurrency& currency);

    // cb_djelatnik_izv from sg_djelatnici.
    void refillEmployees();

private:
    void declare();
    void kindChosen();
    void resetTable(bool layoutB);
    void fillTable();
    void EvidencijaTroskoviSumaIzv();
    bool tableHasMakes() const;
    QString settlementDate() const;

    Form& m_form;
    Clock& m_clock;
    LokoHost& m_host;
    const VehiclesPage& m_vehicles;
    std::unique_ptr<ReportEngine> m_engine; // made at the first printout: it measures with real fonts
    std::unique_ptr<LokoPrintout> m_printout;
    HomeCurrency m_currency = HomeCurrency::kuna();
};

} // namespace selvana
