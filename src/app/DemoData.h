#pragma once

namespace selvana {

class Application;

// Writes a newcomer's first data through the window model, as a clerk would enter them: two
// subjects and a year's book of trips at home and abroad with every kind of expense. Throws
// AppError, in Croatian, when the data root already holds subjects.
void writeDemoData(Application& app);
// Shows the demo's book: its first subject and year, opened.
void openDemoBook(Application& app);

} // namespace selvana
