/*
 * Runs the exchange-rate download without the window. It checks the arguments, starts the
 * application, then sets the date and the rate kind in the main window model. It asks the rates
 * page to fetch, then waits in a local event loop that ends either when the fetch's callback fires
 * or when a single-shot timer runs out.
 */
#include "app/FetchRatesCommand.h"

#include "app/Application.h"
#include "base/TextForms.h"
#include "net/ExchangeRatePage.h"

#include <QEventLoop>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Indexed by KIND minus one: "1" picks KUPOVNI and "3" picks PRODAJNI.
const QStringList kKinds = {u"KUPOVNI"_s, u"SREDNJI"_s, u"PRODAJNI"_s};

} // namespace

int runFetchRatesCommand(Application& app, const QStringList& arguments, int limitMs)
{
    Dialogs& dialogs = app.main().dialogs();
    const QDate day = arguments.isEmpty() ? QDate() : TextForms::parseDate(arguments.first());
    const QString kind = arguments.size() > 1 ? arguments.at(1) : u"3"_s;
    // kind is compared as text, and its size is checked first, so only "1", "2" and "3" pass.
    if (arguments.size() > 2 || !day.isValid() || kind.size() != 1 || kind < u"1" || kind > u"3") {
        dialogs.message(u"Upotreba: --fetch-rates DD.MM.GGGG [VRSTA] (1 kupovni, 2 srednji, 3 prodajni)"_s);
        return 1;
    }
    if (!app.start())
        return 1;
    MainWindowModel& w = app.main();
    ExchangeRatePage& rates = w.exchangeRates();
    if (!rates.isEnabled()) {
        dialogs.message(u"Adresa tečajne liste nije postavljena."_s);
        return 1;
    }
    w.setDate(u"dt_valuta", day);
    w.choose(u"cb_kupovni", kKinds.at(kind.toInt() - 1));

    bool refreshed = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    rates.PreuzmiTecajnu([&](bool ok) {
        refreshed = ok;
        loop.quit();
    });
    // The loop runs only while the fetch is still pending; if the callback has already fired,
    // exec() would only wait for the timer.
    if (rates.isBusy())
        loop.exec();
    // Still busy after the loop means the timer ended it, not the callback.
    if (rates.isBusy()) {
        dialogs.message(u"Tečajna lista nije preuzeta: isteklo je vrijeme čekanja."_s);
        return 1;
    }
    return refreshed ? 0 : 1;
}

} // namespace selvana
