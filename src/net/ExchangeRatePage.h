#pragma once

#include "net/RateList.h"

#include <QObject>
#include <QString>

#include <functional>

namespace selvana {

class Clock;
class Folders;
class Form;
class LookupListsPage;
class Network;

// The exchange-rate controls of the currencies page: the list's date and kind, "HNB", the
// question at start, and the rebuild of the currencies list from the downloaded list.
class ExchangeRatePage {
public:
    ExchangeRatePage(Form& form, LookupListsPage& lookups, const Folders& folders, Clock& clock,
                     const Network& network);

    // Start-up: today's list, the selling rate.
    void setUp();
    // TecajPriPokretanju: asks whether to fetch today's list; nothing when no list service
    // is configured.
    void TecajPriPokretanju();
    // fcShapeBtn22Click ("HNB").
    void fetch();
    // PreuzmiTecajnu, then UcitajTecajnu when a list came. Returns at once; the button is
    // disabled until the work ends, then finished runs with whether the list was refreshed.
    // A failure is told to the user (who asked for the list) and changes nothing.
    void PreuzmiTecajnu(std::function<void(bool refreshed)> finished = {});
    // Rebuilds the currencies list from "tecaj.dat" with the chosen kind of rate; a file
    // without any rate changes nothing. Throws AppError when the list cannot be saved (the
    // list then stays as it was).
    void UcitajTecajnu();

    bool isBusy() const { return m_busy; }
    QString rateFile() const;
    RateList::Kind kind() const;
    bool isEnabled() const;

private:
    void attempt(int daysBack);
    void accept(const QByteArray& list);
    void end(bool refreshed, const QString& failure);

    Form& m_main;
    LookupListsPage& m_lookups;
    const Folders& m_folders;
    Clock& m_clock;
    const Network& m_net;
    QObject m_context; // answers arriving after this page is gone go nowhere
    bool m_busy = false;
    QDate m_day;
    QString m_lastFailure;
    std::function<void(bool)> m_finished;
};

} // namespace selvana
