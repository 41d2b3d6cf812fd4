/*
 * Downloads an exchange-rate list and rebuilds the currencies lookup list from it. PreuzmiTecajnu
 * sets m_busy, disables the button and checks the connection; attempt then walks back one day at a
 * time from the chosen date, and a usable reply goes to accept, which saves the list to a file and
 * calls UcitajTecajnu. Every path ends in end, which clears m_busy, enables the button again,
 * reports a failure and runs the stored callback once.
 */
#include "net/ExchangeRatePage.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "forms/Clock.h"
#include "forms/Form.h"
#include "lists/LookupListsPage.h"
#include "net/Network.h"
#include "storage/Folders.h"
#include "storage/GridTable.h"
#include "storage/SafeSave.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr int kDaysTried = 5;             // the chosen day and the four before it
// 4 MiB; the same cap limits both the download and the read of the saved file.
constexpr qint64 kMaxListBytes = 4 << 20; // a real list is a few kilobytes
const QString kButton = u"fcShapeBtn22"_s;
const QString kWorking = u"Preuzimam tečajnu listu ..."_s;
const QString kDone = u"Tečajna lista preuzeta."_s;
const QString kOffline = u"Ne mogu uspostaviti vezu s Internetom."_s;

} // namespace

ExchangeRatePage::ExchangeRatePage(Form& form, LookupListsPage& lookups, const Folders& folders, Clock& clock,
                                   const Network& network)
    : m_main(form), m_lookups(lookups), m_folders(folders), m_clock(clock), m_net(network)
{
    auto& date = form.add<DateField>(u"dt_valuta"_s);
    date.setCaption(u"Datum valute"_s);
    date.setHint(u"Odabrati datum tečajne liste"_s);

    auto& kind = form.add<ChoiceList>(u"cb_kupovni"_s, false);
    kind.setEditable(false);
    kind.setCaption(u"Vrsta tečaja"_s);
    kind.setHint(u"Odabrati kupovni, srednji ili prodajni tečaj"_s);
    kind.setEntries({{u"KUPOVNI"_s, u"1"_s}, {u"SREDNJI"_s, u"2"_s}, {u"PRODAJNI"_s, u"3"_s}});

    form.add<Button>(kButton, u"HNB"_s).onClick([this] { fetch(); });
}

void ExchangeRatePage::setUp()
{
    // Index 2 is the third entry, PRODAJNI.
    m_main.get<ChoiceList>(u"cb_kupovni").setCurrentIndex(2);
    m_main.get<DateField>(u"dt_valuta").setDate(m_clock.today());
}

bool ExchangeRatePage::isEnabled() const
{
    const NetAddresses& a = m_net.addresses();
    // Needs a configured network and at least one of the two list addresses.
    return m_net.isConfigured() && !(a.ratesKuna.isEmpty() && a.ratesEuro.isEmpty());
}

QString ExchangeRatePage::rateFile() const
{
    // The data root is writable; the executable's folder is not once installed.
    return m_folders.dataRoot() + u"tecaj.dat"_s;
}

RateList::Kind ExchangeRatePage::kind() const
{
    const int k = m_main.get<ChoiceList>(u"cb_kupovni").currentValue().toInt();
    // Any value outside Buying to Selling falls back to Selling.
    return k >= RateList::Buying && k <= RateList::Selling ? RateList::Kind(k) : RateList::Selling;
}

void ExchangeRatePage::TecajPriPokretanju()
{
    if (!isEnabled())
        return;
    if (m_main.dialogs().confirm(u"Ažuriranje tečaja"_s,
                                 u"Ako želite ažurirati tečajnu listu na današnji dan, pritisnite \"OK\"."_s))
        PreuzmiTecajnu();
}

void ExchangeRatePage::fetch()
{
    PreuzmiTecajnu();
}

void ExchangeRatePage::PreuzmiTecajnu(std::function<void(bool)> finished)
{
    // One download at a time: a second click waits for nothing and starts nothing.
    if (m_busy || !isEnabled()) {
        // The caller still hears false, so it is never left waiting.
        if (finished)
            finished(false);
        return;
    }
    m_busy = true;
    m_finished = std::move(finished);
    m_lastFailure.clear();
    m_day = m_main.date(u"dt_valuta");
    // An invalid date field means today.
    if (!m_day.isValid())
        m_day = m_clock.today();
    m_main.get<Button>(kButton).setEnabled(false);
    m_main.setStatus(1, kWorking);
    m_net.checkConnection(&m_context, [this](bool online) {
        // attempt(0) tries the chosen day itself.
        if (online)
            attempt(0);
        else
            end(false, kOffline);
    });
}

void ExchangeRatePage::attempt(int daysBack)
{
    const QDate day = m_day.addDays(-daysBack);
    // Each failure message ends with the reason the last day failed.
    const QString unchanged = u" ("_s + m_lastFailure + u"). Popis valuta nije promijenjen."_s;
    // daysBack 0 to 4 are tried; reaching 5 stops.
    if (daysBack >= kDaysTried) {
        end(false, u"Tečajna lista nije preuzeta ni za "_s + TextForms::formatDate(m_day) +
                       u" ni za četiri dana prije"_s + unchanged);
        return;
    }
    // A euro-era day never falls back to a kuna list: its rates are in another money.
    const QDate euroStart = RateList::euroStart();
    // With m_day two days after euroStart, daysBack 3 gives a day before it, so the search stops
    // with a message naming both dates.
    if (m_day >= euroStart && day < euroStart) {
        end(false,
            m_day == euroStart
                ? QString(u"Tečajna lista nije preuzeta za "_s + TextForms::formatDate(m_day) + unchanged)
                : QString(u"Tečajna lista nije preuzeta ni za "_s + TextForms::formatDate(m_day) +
                          u" ni za prethodne dane do "_s + TextForms::formatDate(euroStart) + unchanged));
        return;
    }
    const NetAddresses& a = m_net.addresses();
    const QString url = RateList::addressFor(day, a.ratesKuna, a.ratesEuro);
    // An unset address counts as a failed day and moves on without touching the network.
    if (url.isEmpty()) {
        m_lastFailure = u"adresa tečajne liste za taj dan nije postavljena"_s;
        attempt(daysBack + 1);
        return;
    }
    m_net.fetch(url, kMaxListBytes, &m_context, [this, daysBack](const HttpReply& reply) {
        // A list without a single rate (empty, an error page, garbage) is no list.
        if (reply.ok() && !RateList::parse(reply.body, kind()).isEmpty()) {
            accept(reply.body);
            return;
        }
        m_lastFailure = reply.ok() ? u"odgovor poslužitelja nije tečajna lista"_s : reply.reason();
        attempt(daysBack + 1);
    });
}

void ExchangeRatePage::accept(const QByteArray& list)
{
    bool refreshed = false;
    // The answer re-enters the window here: an error is shown like any other.
    m_main.guard([&] {
        // A throw here is shown by guard and leaves refreshed false.
        if (!SafeSave::write(rateFile(), list))
            throw AppError(u"Cannot Create "_s + rateFile());
        UcitajTecajnu();
        refreshed = true;
    });
    end(refreshed, QString());
}

void ExchangeRatePage::end(bool refreshed, const QString& failure)
{
    m_busy = false;
    m_main.get<Button>(kButton).setEnabled(true);
    m_main.setStatus(1, refreshed ? kDone : QString());
    if (!refreshed && !failure.isEmpty())
        m_main.dialogs().message(failure);
    // m_finished is emptied before the call, so a callback that starts another download keeps its
    // own callback.
    if (auto finished = std::exchange(m_finished, {}))
        finished(refreshed);
}

void ExchangeRatePage::UcitajTecajnu()
{
    QFile file(rateFile());
    // No file yet is not an error; nothing changes.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"Cannot open file "_s + rateFile());
    const QList<RateList::Rate> rates = RateList::parse(file.read(kMaxListBytes), kind());
    if (rates.isEmpty())
        return;

    LookupList& currencies = m_lookups.list(LookupListsPage::Valute);
    GridTable& table = currencies.table();
    // Copy kept so a failed save can restore the window's list.
    const GridTable before = table;
    // One row is left; the first rate fills row 0 while its first cell is empty, and each later
    // rate appends a row, so three rates give rows 0 to 2.
    table.ResetRows(1);
    // At least two columns are needed, one for the code and one for the rate.
    if (table.colCount() < 2)
        table.setColCount(2);
    for (const RateList::Rate& rate : rates) {
        if (!table.cell(0, 0).isEmpty())
            table.AppendRow();
        const int row = table.rowCount() - 1;
        table.setCell(0, row, rate.code);
        table.setCell(1, row, rate.rate);
    }
    try {
        currencies.save();
    } catch (const AppError&) {
        table = before; // the file kept the old list, so does the window
        throw;
    }
    // The page is redrawn only after the save succeeded.
    m_lookups.refresh(LookupListsPage::Valute);
}

} // namespace selvana
