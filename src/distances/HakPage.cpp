#include "distances/HakPage.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "distances/DistancesHost.h"
#include "expenses/HomeCurrency.h"
#include "forms/Form.h"
#include "net/Network.h"
#include "net/RouteLookup.h"

#include <QObject>
#include <QStringDecoder>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr std::pair<const char16_t*, const char16_t*> kAmounts[] = {
    {u"ce_duljina_puta", u"Duljina puta (km)"},  {u"ce_benzin", u"Gorivo ([kn])"},
    {u"ce_cestarina", u"Cestarina ([kn])"},      {u"ce_troskovi_puta", u"Troškovi puta"},
    {u"ce_gorivo_kn_l", u"Gorivo ([kn]/litri)"},
};

// The same limit as the page the planner answers with.
constexpr qint64 kMaxShownBytes = 8 << 20;

// An amount field's value from a text of the planner's page; an empty text fills nothing.
std::optional<double> amountOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const double value = TextForms::parseNumber(text);
    if (std::abs(value) >= TextForms::kMaxAmount)
        throw AppError(TextForms::tooLargeMessage());
    return value;
}

// The page's own encoding (its BOM, its meta charset), else UTF-8.
QString decodedPage(const QByteArray& page)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(page);
}

} // namespace

HakPage::HakPage(Form& form, DistancesHost& host)
    : m_form(form), m_host(host), m_lookup(std::make_unique<RouteLookup>(host.network()))
{
    auto& from = m_form.add<TextField>(u"ed_od_www"_s);
    from.setCaption(u"Od"_s);
    from.setText(u"Zagreb"_s);
    from.onLeave([this] { WWW_hak(); });
    auto& to = m_form.add<TextField>(u"ed_do_www"_s);
    to.setCaption(u"Do"_s);
    to.setText(u"Split"_s);
    auto& query = m_form.add<Button>(u"bt_hak"_s, u"Izračunaj"_s);
    query.setHint(u"Izračunaj put, cestarinu i troškove putovanja"_s);
    query.onClick([this] { bt_hakClick(); });
    m_form.add<Label>(u"lb_wait"_s);
    // The planner's page as HTML text; the view displays it and runs nothing of it.
    auto& page = m_form.add<TextField>(u"wb"_s);
    page.setMultiLine(true);
    page.setReadOnly(true);
    for (const auto& [name, caption] : kAmounts)
        m_form.add<NumberField>(QString::fromUtf16(name), 2);
    showHomeCurrency(HomeCurrency::kuna());
    m_form.add<TextField>(u"ed_trajanje_puta"_s).setCaption(u"Trajanje puta (h)"_s);
    auto& fuels = m_form.add<ChoiceList>(u"cb_goriva"_s, false);
    fuels.setCaption(u"Gorivo"_s);
    fuels.setEditable(false);
    fuels.setTexts(FuelPrices::kinds());
    fuels.onChoose([this] { cb_gorivaChange(); });
    auto& consumption = m_form.add<NumberField>(u"se_gorivo"_s, 1);
    consumption.setCaption(u"Potrošnja (l/100 km)"_s);
    consumption.setValue(RouteLookup::kDefaultConsumption);
    for (const QString& name : {u"ce_duljina_puta"_s, u"ce_gorivo_kn_l"_s, u"se_gorivo"_s})
        m_form.control(name).onChange([this] { fuelCost(); });

    auto& route = m_form.add<Button>(u"Button2"_s, u"Ubaci"_s);
    route.setHint(u"Ubaci duljinu puta u polje \"Km\" i mjesta u polje \"Ruta\" troška prijevoza"_s);
    route.onClick([this] { Button2Click(); });
    auto& toll = m_form.add<Button>(u"Button3"_s, u"Ubaci"_s);
    toll.setHint(u"Ubaci cestarinu u ostale troškove (\"Vrsta\" i \"Iznos\")"_s);
    toll.onClick([this] { Button3Click(); });
    auto& take = m_form.add<Button>(u"Button4"_s, u"Preuzmi"_s);
    take.setHint(u"Upišite mjesta na stranici planera, zatim preuzmite rezultat"_s);
    take.onClick([this] { Button4Click(); });
}

HakPage::~HakPage() = default;

void HakPage::bt_hakClick()
{
    // A click during the wait starts nothing: the button is disabled, and so is the lookup.
    if (m_lookup->isBusy())
        return;
    // What WWW_hak was still fetching would land over the query's page.
    m_navigation.reset();
    const QString address = plannerAddress();
    m_form.get<Label>(u"lb_wait").setCaption(RouteLookup::kWorking);
    m_form.get<Button>(u"bt_hak").setEnabled(false);
    m_lookup->query(m_form.text(u"ed_od_www"), m_form.text(u"ed_do_www"), m_shown,
                    [this, address](const RouteLookup::Outcome& o) {
                        if (o.ok)
                            m_form.guard([this, &o] { takeReading(o.reading); });
                        if (!o.page.isEmpty()) {
                            showPage(o.page);
                            m_shownAddress = address;
                        }
                        for (const QString& message : o.messages)
                            m_form.dialogs().message(message);
                        m_form.get<Label>(u"lb_wait").setCaption(RouteLookup::kFinished);
                        m_form.get<Button>(u"bt_hak").setEnabled(true);
                    });
}

void HakPage::Button4Click()
{
    const RouteReading reading = RouteLookup::readShown(m_shown);
    takeReading(reading);
    if (!reading.from.isEmpty())
        m_form.get<TextField>(u"ed_od_www").setText(reading.from);
    if (!reading.to.isEmpty())
        m_form.get<TextField>(u"ed_do_www").setText(reading.to);
}

QString HakPage::plannerAddress() const
{
    const QString from = m_form.text(u"ed_od_www");
    const QString to = m_form.text(u"ed_do_www");
    const Network& net = m_host.network();
    if (from.isEmpty() || to.isEmpty() || net.addresses().routePlanner.isEmpty() || !net.isConfigured())
        return QString();
    return RouteLookup::queryAddress(net.addresses().routePlanner, from, to);
}

void HakPage::WWW_hak()
{
    const QString address = plannerAddress();
    if (address.isEmpty() || m_lookup->isBusy())
        return;
    // The focus leaves the field often; the same page is not asked for again.
    if (address == m_shownAddress)
        return;
    m_shownAddress = address;
    m_navigation = std::make_unique<QObject>();
    m_host.network().fetch(address, kMaxShownBytes, m_navigation.get(), [this](const HttpReply& reply) {
        m_navigation.reset();
        if (reply.ok())
            showPage(reply.body);
        else
            m_shownAddress.clear(); // leaving the field again tries again
    });
}

void HakPage::showPage(const QByteArray& page)
{
    m_shown = page;
    m_form.get<TextField>(u"wb").setText(decodedPage(page));
}

void HakPage::takeReading(const RouteReading& reading)
{
    // Every number first, so that a page with one bad number changes no field.
    const std::optional<double> length = amountOf(reading.length);
    const std::optional<double> price = amountOf(reading.price);
    const std::optional<double> toll = amountOf(reading.toll);
    if (length)
        m_form.get<NumberField>(u"ce_duljina_puta").setValue(*length);
    if (!reading.duration.isEmpty())
        m_form.get<TextField>(u"ed_trajanje_puta").setText(reading.duration);
    if (price)
        m_form.get<NumberField>(u"ce_troskovi_puta").setValue(*price);
    if (toll)
        m_form.get<NumberField>(u"ce_cestarina").setValue(*toll);
}

void HakPage::fuelCost()
{
    m_form.get<NumberField>(u"ce_benzin")
        .setValue(RouteLookup::fuelCost(m_form.value(u"se_gorivo"), m_form.value(u"ce_duljina_puta"),
                                        m_form.value(u"ce_gorivo_kn_l")));
}

void HakPage::cb_gorivaChange()
{
    const QString price = m_lookup->priceOf(m_form.get<ChoiceList>(u"cb_goriva").currentIndex());
    if (price.isEmpty())
        m_form.dialogs().message(RouteLookup::kNoPrices);
    else
        m_form.setText(u"ce_gorivo_kn_l", price);
}

void HakPage::Button2Click()
{
    m_host.setEntryField(ExpenseKind::Prijevoz, 5, m_form.text(u"ce_duljina_puta"));
    m_host.setEntryField(ExpenseKind::Prijevoz, 1,
                         RouteLookup::routeName(m_form.text(u"ed_od_www"), m_form.text(u"ed_do_www")));
}

void HakPage::Button3Click()
{
    m_host.setEntryField(ExpenseKind::Ostali, 2, m_form.text(u"ce_cestarina"));
    m_host.setEntryField(ExpenseKind::Ostali, 1,
                         RouteLookup::tollKind(m_form.text(u"ed_od_www"), m_form.text(u"ed_do_www")));
}

void HakPage::showHomeCurrency(const HomeCurrency& currency)
{
    for (const auto& [name, caption] : kAmounts)
        m_form.control(QString::fromUtf16(name)).setCaption(currency.caption(caption));
}

} // namespace selvana
