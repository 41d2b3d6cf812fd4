#include "distances/HakPage.h"

#include "distances/DistancesHost.h"
#include "forms/Form.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr const char16_t* kFuels[] = {
    u"Eurosuper BS 95",  u"Eurosuper BS 95 Class", u"Eurosuper BS 98+ Class",
    u"Eurodizel BS",     u"Eurodizel BS Class",    u"Autoplin (UNP)",
    u"Autoplin (UNP) *", u"Loživo ulje EURO",      u"Plin",
};

constexpr std::pair<const char16_t*, const char16_t*> kAmounts[] = {
    {u"ce_duljina_puta", u"Duljina puta (km)"}, {u"ce_benzin", u"Gorivo (kn)"},
    {u"ce_cestarina", u"Cestarina (kn)"},       {u"ce_troskovi_puta", u"Troškovi puta"},
    {u"ce_gorivo_kn_l", u"Gorivo (kn/litri)"},
};

} // namespace

HakPage::HakPage(Form& form, DistancesHost& host) : m_form(form), m_host(host)
{
    auto& from = m_form.add<TextField>(u"ed_od_www"_s);
    from.setCaption(u"Od"_s);
    from.setText(u"Zagreb"_s);
    auto& to = m_form.add<TextField>(u"ed_do_www"_s);
    to.setCaption(u"Do"_s);
    to.setText(u"Split"_s);
    m_form.add<Button>(u"bt_hak"_s, u"Izračunaj"_s).setEnabled(false);
    m_form.add<Label>(u"lb_wait"_s);
    m_form.add<Panel>(u"wb"_s);
    for (const auto& [name, caption] : kAmounts)
        m_form.add<NumberField>(QString::fromUtf16(name), 2).setCaption(QString::fromUtf16(caption));
    m_form.add<TextField>(u"ed_trajanje_puta"_s).setCaption(u"Trajanje puta (h)"_s);
    auto& fuels = m_form.add<ChoiceList>(u"cb_goriva"_s, false);
    fuels.setCaption(u"Gorivo"_s);
    fuels.setEditable(false);
    QStringList names;
    for (const char16_t* fuel : kFuels)
        names << QString::fromUtf16(fuel);
    fuels.setTexts(names);
    fuels.onChoose([this] { cb_gorivaChange(); });
    auto& consumption = m_form.add<NumberField>(u"se_gorivo"_s, 1);
    consumption.setCaption(u"Potrošnja (l/100 km)"_s);
    consumption.setValue(6.5);
    for (const QString& name : {u"ce_duljina_puta"_s, u"ce_gorivo_kn_l"_s, u"se_gorivo"_s})
        m_form.control(name).onChange([this] { fuelCost(); });

    auto& route = m_form.add<Button>(u"Button2"_s, u"Ubaci"_s);
    route.setHint(u"Ubaci duljinu puta u polje \"Km\" i mjesta u polje \"Ruta\" troška prijevoza"_s);
    route.onClick([this] { Button2Click(); });
    auto& toll = m_form.add<Button>(u"Button3"_s, u"Ubaci"_s);
    toll.setHint(u"Ubaci cestarinu u ostale troškove (\"Vrsta\" i \"Iznos\")"_s);
    toll.onClick([this] { Button3Click(); });
    m_form.add<Button>(u"Button4"_s, u"Preuzmi"_s).setEnabled(false);
}

void HakPage::fuelCost()
{
    m_form.get<NumberField>(u"ce_benzin")
        .setValue(m_form.value(u"se_gorivo") * m_form.value(u"ce_duljina_puta") / 100 *
                  m_form.value(u"ce_gorivo_kn_l"));
}

void HakPage::cb_gorivaChange()
{
    // The price list comes from the planner's page; none has been read yet.
    m_form.dialogs().message(u"Cijene nisu uspješno preuzete s interneta."_s);
}

void HakPage::Button2Click()
{
    m_host.setEntryField(ExpenseKind::Prijevoz, 5, m_form.text(u"ce_duljina_puta"));
    m_host.setEntryField(ExpenseKind::Prijevoz, 1,
                         m_form.text(u"ed_od_www") + u'-' + m_form.text(u"ed_do_www"));
}

void HakPage::Button3Click()
{
    m_host.setEntryField(ExpenseKind::Ostali, 2, m_form.text(u"ce_cestarina"));
    m_host.setEntryField(ExpenseKind::Ostali, 1,
                         u"cestarina: "_s + m_form.text(u"ed_od_www") + u'-' + m_form.text(u"ed_do_www"));
}

} // namespace selvana
