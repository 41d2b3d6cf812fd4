#pragma once

#include <QString>
#include <QStringList>

namespace selvana {

class Application;

// --fetch-rates DD.MM.YYYY [KIND]: the exchange-rate list of a day (or of the four days
// before it) into the currencies list, without the window, for a scheduled job. KIND is
// 1 buying, 2 middle, 3 selling (default). Goes the user's way: the date and the kind set,
// "HNB" pressed, then waits with a local event loop, never longer than limitMs.
// Returns the exit status: 0 when the currencies list was refreshed, else 1 (the reason
// went out through the program's dialogs).
int runFetchRatesCommand(Application& app, const QStringList& arguments, int limitMs = 120000);

} // namespace selvana
