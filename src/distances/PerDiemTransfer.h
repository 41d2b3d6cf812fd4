#pragma once

namespace selvana {

class DistancesHost;
class Form;
class PerDiemWorksheet;

// "Preba&ci": the per diems of the worksheet's lines into the per-diem sheet of the order
// open in the main window, one sheet line per country with per diems. Existing sheet lines
// stay as they are and nothing is saved: the user saves the order.
class PerDiemTransfer {
public:
    PerDiemTransfer(Form& form, PerDiemWorksheet& worksheet, DistancesHost& host);

    void prebaci();

private:
    Form& m_form;
    PerDiemWorksheet& m_worksheet;
    DistancesHost& m_host;
};

} // namespace selvana
