#include "ui/kit/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace selvana {

namespace {

// Room for a window manager's title bar and borders, not known before the window is shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

} // namespace

void fitToScreen(QWidget* window, QSize wanted)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QRect free = screen->availableGeometry();
    const QSize room(std::max(1, free.width() - kFrameWidth), std::max(1, free.height() - kFrameHeight));
    const QSize size = wanted.boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room));
    window->resize(size);
    window->move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / 2);
}

} // namespace selvana
