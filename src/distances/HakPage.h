#pragma once

namespace selvana {

class DistancesHost;
class Form;

// Page "HAK": the route planner's results, the fuel cost worked out from them, and the two
// transfers into the main window's entry fields. Asking the planner itself comes with the
// network; until then its buttons are disabled.
class HakPage {
public:
    HakPage(Form& form, DistancesHost& host);

    // ce_gorivo_kn_lChange: consumption × length / 100 × price per litre.
    void fuelCost();
    void cb_gorivaChange();
    void Button2Click();
    void Button3Click();

private:
    Form& m_form;
    DistancesHost& m_host;
};

} // namespace selvana
