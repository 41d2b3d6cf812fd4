#pragma once

#include <QSize>

class QWidget;

namespace selvana {

// Sizes a window to wanted, or smaller where the screen is, and centres it on the screen's
// free area, so that no part of it (its status bar, a page's foot) opens off screen.
void fitToScreen(QWidget* window, QSize wanted);

} // namespace selvana
