#pragma once

#include <QString>

namespace selvana {

class DistancesHost;
class Form;
class GridTable;

// The "Dnevnice" page: the worksheet sg_dnevnice of a trip country by country, its entry
// fields and totals, and the distribution of the per diems over the countries.
class PerDiemWorksheet {
public:
    PerDiemWorksheet(Form& form, DistancesHost& host);

    // Set-up when the window is created: the countries to choose from, "Hrvatska" in row 1.
    void setUp();

    GridTable& sheet();

    // The selected row into the entry fields (row 0 only resets them).
    void TablicaUPolja(int row);
    // The entry fields into the selected row.
    void PoljaUTablicu();
    // The private stay hours of the worksheet.
    double Privatno() const;
    // The totals under the worksheet.
    void UkupnoSati();
    // The proposed document name: the countries joined by "_".
    QString ImeFilea() const;

    void dodaj();
    void obrisi();
    void isprazni();
    void dnevnice();
    void chooseCountry();

    // Lines 1 to 14 without their country, hours and per diems (row 1 keeps "Hrvatska");
    // currency, amount and rate stay.
    void clearTripColumns();
    // The filled lines from row 1 down to the first one without a country.
    int filledLines() const;

private:
    void declare();
    void clearPerDiems();
    void showHours(int col, const QString& hourField, const QString& minuteField, int row);

    Form& m_form;
    DistancesHost& m_host;
};

} // namespace selvana
