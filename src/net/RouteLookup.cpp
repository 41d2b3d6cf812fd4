/*
 * Turns a route query into the planner's address, fetches its answer page (or reads the page
 * already shown when nothing can be sent), and gathers the reading, the fuel prices and the
 * messages into one Outcome. query sets the busy flag and keeps the callback. Each started query
 * ends in finish, which clears the flag and hands the Outcome to that callback. Replies and
 * deferred work are bound to m_context. Fuel prices come from the planner page's gas_price markup,
 * or from a second fetch of the fuel price page when that markup is empty.
 */
#include "net/RouteLookup.h"

#include "base/AppError.h"
#include "net/Network.h"
#include "net/PlannerPage.h"

#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// 8 << 20 is 8 MiB, the cap for both the planner page and the fuel price page.
constexpr qint64 kMaxPageBytes = 8 << 20;

// toPercentEncoding encodes the text as UTF-8 and returns only ASCII, so fromLatin1 loses nothing:
// "Zagreb & Split" becomes "Zagreb%20%26%20Split".
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

RouteLookup::RouteLookup(const Network& network) : m_net(network) {}

QString RouteLookup::queryAddress(const QString& base, const QString& from, const QString& to)
{
    return base + u"?o=qr&p1="_s + encoded(from) + u"&p2="_s + encoded(to);
}

// Only the first dot changes: "409.5" gives "409,5", and "1.234.5" gives "1,234.5".
QString RouteLookup::cleanNumber(const QString& text, bool trim)
{
    QString cleaned = trim ? text.trimmed() : text;
    const qsizetype dot = cleaned.indexOf(u'.');
    if (dot >= 0)
        cleaned[dot] = u',';
    return cleaned;
}

RouteReading RouteLookup::read(const PlannerPage& page)
{
    RouteReading r;
    // Only the length is trimmed; the price and toll keep any blanks around them.
    r.length = cleanNumber(page.firstInnerByClass(u"route_length"_s), true);
    r.duration = page.firstInnerByClass(u"route_duration"_s);
    r.price = cleanNumber(page.firstInnerByClass(u"route_price"_s));
    r.fuelMarkup = page.innersByClass(u"gas_price"_s).join(u'\n');
    r.toll = cleanNumber(page.firstInnerByClass(u"toll_price"_s));
    r.from = page.inputValue(u"fast_route_from"_s);
    r.to = page.inputValue(u"fast_route_to"_s);
    return r;
}

double RouteLookup::fuelCost(double consumption, double lengthKm, double pricePerLitre)
{
    // Example: 6.5 l/100 km over 409.5 km at 1.5 per litre gives 6.5 × 409.5 / 100 × 1.5 =
    // 39.92625.
    return consumption * lengthKm / 100 * pricePerLitre;
}

QString RouteLookup::routeName(const QString& from, const QString& to)
{
    return from + u'-' + to;
}

QString RouteLookup::tollKind(const QString& from, const QString& to)
{
    return u"cestarina: "_s + routeName(from, to);
}

RouteReading RouteLookup::readShown(const QString& shownPage)
{
    return read(PlannerPage(shownPage));
}

void RouteLookup::query(const QString& from, const QString& to, const QString& shownPage,
                        std::function<void(const Outcome&)> done)
{
    // A click while a query runs starts nothing: its answer would land in the first one.
    if (m_busy)
        return;
    // The flag is set before any asynchronous step, so a second click arriving before the reply
    // returns early.
    m_busy = true;
    m_done = std::move(done);
    // Cleared so that messages and the reading of an earlier query do not carry over.
    m_outcome = Outcome();
    const QString base = m_net.addresses().routePlanner;
    if (from.isEmpty() || to.isEmpty() || base.isEmpty() || !m_net.isConfigured()) {
        // Nothing to send: the page shown is read, still from the event loop.
        QTimer::singleShot(0, &m_context, [this, shownPage] {
            readAnswer([&] { return PlannerPage(shownPage); }, shownPage.isEmpty(), {});
        });
        return;
    }
    HttpRequest request;
    request.url = QUrl(queryAddress(base, from, to));
    request.timeoutMs = m_resultTimeoutMs;
    request.maxBytes = kMaxPageBytes;
    request.agent = Network::downloadAgent();
    m_net.http()->get(request, &m_context, [this](const HttpReply& reply) {
        if (!reply.ok()) {
            // A timeout reports kNotFound; any other failure reports the reply's reason. Both are
            // followed by kError, and ok stays false.
            m_outcome.messages << (reply.error == HttpReply::Error::Timeout
                                       ? kNotFound
                                       : u"Planer putovanja nije odgovorio: "_s + reply.reason() + u'.');
            m_outcome.messages << kError;
            finish();
            return;
        }
        // The body is passed on so that Outcome.page holds the planner's answer for the view.
        readAnswer([&] { return PlannerPage(reply.body); }, false, reply.body);
    });
}

void RouteLookup::readAnswer(const std::function<PlannerPage()>& parse, bool noPage,
                             const QByteArray& fetched)
{
    // The page is stored before parsing, so it reaches the view even when reading fails. On the
    // shown-page path it is empty.
    m_outcome.page = fetched;
    // No page shown yet: no result on it either.
    if (!noPage) {
        try {
            // With noPage the reading stays default-constructed. Its toll is then empty, which
            // leads to kNotFound and kError below.
            m_outcome.reading = read(parse());
        } catch (const AppError& e) {
            // A page that cannot be read reports only the error's text, without kError.
            m_outcome.messages << e.text();
            finish();
            return;
        }
    }
    if (m_outcome.reading.toll.isEmpty()) {
        m_outcome.messages << kNotFound << kError;
        finish();
        return;
    }
    m_outcome.ok = true;
    const QString fuelPage = m_net.addresses().fuelPrices;
    // No second fetch happens when the page had markup, when prices are already usable, or when
    // there is no fuel page address or no configured network. takePrices still runs with whatever
    // markup there is.
    if (!m_outcome.reading.fuelMarkup.isEmpty() || m_prices.isUsable() || fuelPage.isEmpty() ||
        !m_net.isConfigured()) {
        takePrices(m_outcome.reading.fuelMarkup);
        finish();
        return;
    }
    // The planner's page came without prices: the fuel price page has the same markup.
    m_net.fetch(fuelPage, kMaxPageBytes, &m_context, [this](const HttpReply& reply) {
        QString workText;
        // A failed fetch or an unreadable page leaves workText empty, the same as a page without
        // prices.
        if (reply.ok()) {
            try {
                workText = PlannerPage(reply.body).innersByClass(u"gas_price"_s).join(u'\n');
            } catch (const AppError&) {
                // no prices on it: the list stays empty
            }
        }
        takePrices(workText);
        finish();
    });
}

void RouteLookup::takePrices(const QString& workText)
{
    // No price markup anywhere and no prices from before: there is nothing new to announce.
    if (workText.isEmpty() && !m_prices.isUsable())
        return;
    const FuelPrices::Reading reading = m_prices.CijeneGoriva(workText);
    // Both messages can be added for one reading. Their order follows these two checks.
    if (reading.pricesNotSet)
        m_outcome.messages << kPricesNotSet;
    if (reading.ok)
        m_outcome.messages << kNewPrices;
}
void RouteLookup::finish()
{
    // The flag is cleared before done runs, and m_done is emptied by the exchange first. This lets
    // done start a new query without its new callback being wiped.
    m_busy = false;
    if (auto done = std::exchange(m_done, {}))
        done(m_outcome);
}

} // namespace selvana
