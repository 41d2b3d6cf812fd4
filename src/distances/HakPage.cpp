/*
 * Runs the route planner page: two place fields, a query button, a view of the planner's HTML
 * page, and amount fields for length, fuel, toll, costs and fuel price. Leaving the start field
 * fetches the planner page for the two places, once per address. The query button runs
 * RouteLookup, which reads the amounts and may send back a page to show. Preuzmi reads amounts
 * from the page on view through the reader the view supplies, or else from the last page received.
 * m_querying and m_taking keep a second request from starting while one is pending, and with no
 * planner address configured the query and take buttons are disabled from the start.
 */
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

// Field names and their caption templates; showHomeCurrency rewrites the captions for the book's
// money.
constexpr std::pair<const char16_t*, const char16_t*> kAmounts[] = {
    {u"ce_duljina_puta", u"Duljina puta (km)"},  {u"ce_benzin", u"Gorivo ([kn])"},
    {u"ce_cestarina", u"Cestarina ([kn])"},      {u"ce_troskovi_puta", u"Troškovi puta"},
    {u"ce_gorivo_kn_l", u"Gorivo ([kn]/litri)"},
};

// The same limit as the page the planner answers with.
constexpr qint64 kMaxShownBytes = 8 << 20;

// "Preuzmi" reads the page the planner sent, or, where the view runs it, the page as the
// user has left it.
const QString kTakeSentHint = u"Preuzmi u polja rezultat prikazane stranice planera"_s;
const QString kTakeShownHint = u"Upišite mjesta na stranici planera, zatim preuzmite rezultat"_s;
const QString kPlannerOffHint =
    u"Adresa planera putovanja (HAK/Planer) nije postavljena u postavkama instalacije"_s;

// An amount field's value from a text of the planner's page; an empty text fills nothing.
std::optional<double> amountOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Throws AppError for a value at or beyond kMaxAmount in either sign, so takeReading stops
    // before it sets any field.
    const double value = TextForms::parseNumber(text);
    if (std::abs(value) >= TextForms::kMaxAmount)
        throw AppError(TextForms::tooLargeMessage());
    return value;
}

// The page's own encoding (its BOM, its meta charset), else UTF-8.
QString decodedPage(const QByteArray& page)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    // A page with no encoding found falls back to UTF-8.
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
    // Leaving the start field fetches the planner page for the two places.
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
    // Kuna captions until the window's showPage passes the open book's money.
    showHomeCurrency(HomeCurrency::kuna());
    m_form.add<TextField>(u"ed_trajanje_puta"_s).setCaption(u"Trajanje puta (h)"_s);
    auto& fuels = m_form.add<ChoiceList>(u"cb_goriva"_s, false);
    fuels.setCaption(u"Gorivo"_s);
    fuels.setEditable(false);
    fuels.setTexts(FuelPrices::kinds());
    fuels.onChoose([this] { cb_gorivaChange(); });
    // A spinner in steps of half a litre.
    auto& consumption = m_form.add<NumberField>(u"se_gorivo"_s, 1);
    consumption.setCaption(u"Potrošnja (l/100 km)"_s);
    consumption.setRange(0, 100);
    consumption.setValue(RouteLookup::kDefaultConsumption);
    // Fuel cost follows any change of length, price per litre or consumption; ce_benzin itself is
    // not watched, so setting it starts no loop.
    for (const QString& name : {u"ce_duljina_puta"_s, u"ce_gorivo_kn_l"_s, u"se_gorivo"_s})
        m_form.control(name).onChange([this] { fuelCost(); });

    auto& route = m_form.add<Button>(u"Button2"_s, u"Ubaci"_s);
    route.setHint(u"Ubaci duljinu puta u polje \"Km\" i mjesta u polje \"Ruta\" troška prijevoza"_s);
    route.onClick([this] { Button2Click(); });
    auto& toll = m_form.add<Button>(u"Button3"_s, u"Ubaci"_s);
    toll.setHint(u"Ubaci cestarinu u ostale troškove (\"Vrsta\" i \"Iznos\")"_s);
    toll.onClick([this] { Button3Click(); });
    auto& take = m_form.add<Button>(u"Button4"_s, u"Preuzmi"_s);
    take.setHint(kTakeSentHint);
    take.onClick([this] { Button4Click(); });

    // No planner: nothing to ask and no page to read, said where the user looks.
    const Network& net = m_host.network();
    // On only when the network is configured and has a route planner address.
    m_plannerOn = net.isConfigured() && !net.addresses().routePlanner.isEmpty();
    if (!m_plannerOn) {
        for (Button* button : {&query, &take}) {
            button->setEnabled(false);
            button->setHint(kPlannerOffHint);
        }
        m_form.get<Label>(u"lb_wait").setCaption(kPlannerOff);
    }
}

HakPage::~HakPage() = default;

void HakPage::setShownPageReader(ShownPageReader reader)
{
    m_reader = std::move(reader);
    // Only with the planner on, so the planner-off hint stays in place otherwise.
    if (m_plannerOn)
        m_form.get<Button>(u"Button4").setHint(m_reader ? kTakeShownHint : kTakeSentHint);
}

void HakPage::bt_hakClick()
{
    // A click during the wait starts nothing: the button is disabled, and so is the handler.
    if (!m_plannerOn || m_querying)
        return;
    // Cleared only in the query's callback, together with re-enabling the button.
    m_querying = true;
    // What WWW_hak was still fetching would land over the query's page.
    m_navigation.reset();
    m_form.get<Label>(u"lb_wait").setCaption(RouteLookup::kWorking);
    m_form.get<Button>(u"bt_hak").setEnabled(false);
    // With a place missing, the query works from the page on view, so the view is read first when
    // a reader is set.
    const bool readsShown = m_form.text(u"ed_od_www").isEmpty() || m_form.text(u"ed_do_www").isEmpty();
    if (!readsShown || !m_reader) {
        startQuery();
        return;
    }
    m_reader([this](const QString& html) {
        // An empty answer keeps the last page text received.
        if (!html.isEmpty())
            m_shownText = html;
        startQuery();
    });
}

void HakPage::startQuery()
{
    // Taken now, so the shown page is recorded with the query's address even if the fields change
    // while it runs.
    const QString address = plannerAddress();
    m_lookup->query(m_form.text(u"ed_od_www"), m_form.text(u"ed_do_www"), m_shownText,
                    [this, address](const RouteLookup::Outcome& o) {
                        if (o.ok)
                            m_form.guard([this, &o] { takeReading(o.reading); });
                        if (!o.page.isEmpty())
                            showPage(o.page, address);
                        for (const QString& message : o.messages)
                            m_form.dialogs().message(message);
                        m_form.get<Label>(u"lb_wait").setCaption(RouteLookup::kFinished);
                        m_form.get<Button>(u"bt_hak").setEnabled(true);
                        m_querying = false;
                    });
}

void HakPage::Button4Click()
{
    if (!m_plannerOn || m_taking)
        return;
    if (!m_reader) {
        // Without a reader, the last page received is read.
        takeShownPage(m_shownText);
        return;
    }
    m_taking = true;
    // Disabled until the reader answers, and m_taking drops clicks in the meantime.
    m_form.get<Button>(u"Button4").setEnabled(false);
    m_reader([this](const QString& html) {
        m_taking = false;
        m_form.get<Button>(u"Button4").setEnabled(true);
        if (html.isEmpty())
            return;
        m_shownText = html;
        m_form.guard([this, &html] { takeShownPage(html); });
    });
}

void HakPage::takeShownPage(const QString& html)
{
    // Nothing shown yet: nothing to take, and nothing to say.
    if (html.isEmpty())
        return;
    const RouteReading reading = RouteLookup::readShown(html);
    // Amounts first: a bad number throws before the place fields change.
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
    // Empty when either place is empty or there is no planner, in which case WWW_hak fetches
    // nothing.
    if (from.isEmpty() || to.isEmpty() || !m_plannerOn)
        return QString();
    return RouteLookup::queryAddress(m_host.network().addresses().routePlanner, from, to);
}

void HakPage::WWW_hak()
{
    const QString address = plannerAddress();
    if (address.isEmpty() || m_querying)
        return;
    // The focus leaves the field often; the same page is not asked for again.
    if (address == m_askedAddress)
        return;
    m_askedAddress = address;
    // A fresh context object for this fetch; bt_hakClick resets it before a query starts.
    m_navigation = std::make_unique<QObject>();
    m_host.network().fetch(address, kMaxShownBytes, m_navigation.get(),
                           [this, address](const HttpReply& reply) {
                               m_navigation.reset();
                               if (reply.ok())
                                   showPage(reply.body, address);
                               else
                                   m_askedAddress.clear(); // leaving the field again tries again
                           });
}

void HakPage::showPage(const QByteArray& page, const QString& address)
{
    m_shown = page;
    m_pageAddress = address;
    // Marks the address as asked, so leaving the start field after a query does not fetch the same
    // page again.
    m_askedAddress = address;
    // The decoded text is what Preuzmi reads without a reader, and it is passed to every later
    // query.
    m_shownText = decodedPage(page);
    // Set even when the text is the same: a web view shows the page afresh.
    auto& shown = m_form.get<TextField>(u"wb");
    if (shown.text() == m_shownText)
        emit shown.valueChanged();
    else
        shown.setText(m_shownText);
}

void HakPage::takeReading(const RouteReading& reading)
{
    // Every number first, so that a page with one bad number changes no field.
    const std::optional<double> length = amountOf(reading.length);
    const std::optional<double> price = amountOf(reading.price);
    const std::optional<double> toll = amountOf(reading.toll);
    // Empty readings leave their fields as they were.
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
    // RouteLookup::fuelCost takes consumption, length and price per litre, and the result goes to
    // ce_benzin.
    m_form.get<NumberField>(u"ce_benzin")
        .setValue(RouteLookup::fuelCost(m_form.value(u"se_gorivo"), m_form.value(u"ce_duljina_puta"),
                                        m_form.value(u"ce_gorivo_kn_l")));
}

void HakPage::cb_gorivaChange()
{
    // The price for the chosen fuel kind, looked up by its index; an empty price brings up
    // RouteLookup::kNoPrices instead.
    const QString price = m_lookup->priceOf(m_form.get<ChoiceList>(u"cb_goriva").currentIndex());
    if (price.isEmpty())
        m_form.dialogs().message(RouteLookup::kNoPrices);
    else
        m_form.setText(u"ce_gorivo_kn_l", price);
}

void HakPage::Button2Click()
{
    // setEntryField throws AppError when a field refuses its text, so a refused length leaves the
    // route field unset.
    m_host.setEntryField(ExpenseKind::Prijevoz, 5, m_form.text(u"ce_duljina_puta"));
    m_host.setEntryField(ExpenseKind::Prijevoz, 1,
                         RouteLookup::routeName(m_form.text(u"ed_od_www"), m_form.text(u"ed_do_www")));
}

void HakPage::Button3Click()
{
    // The same for the toll: the amount goes into field 2 of the other expenses, then the toll's
    // kind, made from the two places, into field 1.
    m_host.setEntryField(ExpenseKind::Ostali, 2, m_form.text(u"ce_cestarina"));
    m_host.setEntryField(ExpenseKind::Ostali, 1,
                         RouteLookup::tollKind(m_form.text(u"ed_od_www"), m_form.text(u"ed_do_www")));
}

void HakPage::showHomeCurrency(const HomeCurrency& currency)
{
    // Each amount field's caption is its template as rendered by the currency's caption.
    for (const auto& [name, caption] : kAmounts)
        m_form.control(QString::fromUtf16(name)).setCaption(currency.caption(caption));
}

} // namespace selvana
