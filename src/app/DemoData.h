#pragma once

#include <QString>

namespace selvana {

class Application;

// Writes a newcomer's first data through the windows' models, as a clerk would enter them: two
// subjects with their order books of 2025 (trips at home and abroad, every kind of expense,
// payouts and refunds), the lookup lists, per-diem documents of the "Udaljenosti" window and the
// vehicles and local drives of the "Loko-vožnja" window. Returns false, writing nothing, when the
// data root holds the demo already. Throws AppError, in Croatian, when it holds other data or
// when an entry is refused.
bool writeDemoData(Application& app);
// Shows the demo's book: its first subject and year, opened.
void openDemoBook(Application& app);
// Where a demo keeps its daily archives unless told otherwise: inside its own data root, so
// trying the demo never touches the user's real archives.
QString demoArchiveFolder(const QString& dataRoot);

} // namespace selvana
