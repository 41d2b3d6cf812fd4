#pragma once

class QCoreApplication;

namespace selvana {

// Loads Qt's own Croatian texts (standard buttons, file and print dialogs) from Qt's
// translations folder, or from "translations" beside the executable of a portable copy.
// False when they are not installed: those texts then stay English.
bool installQtTranslations(QCoreApplication& app);

} // namespace selvana
