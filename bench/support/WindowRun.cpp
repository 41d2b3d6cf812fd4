/*
 * Builds a program run that is not yet started and binds the main window to its model, then starts
 * it, shows the window and settles. Clicks find buttons by object name and stop the process when a
 * button is missing or disabled.
 */
#include "WindowRun.h"

#include <QAbstractButton>
#include <QApplication>

namespace selvana::bench {

// The run is built with start false, so the window binds to the model before start loads it.
WindowRun::WindowRun(const QString& root) : run(root, false), window(run.app)
{
    run.app.start();
    window.show();
    settle();
}

void WindowRun::click(const QString& name)
{
    click(window, name);
}

void WindowRun::click(QWidget& top, const QString& name)
{
    auto* button = top.findChild<QAbstractButton*>(name);
    if (!button || !button->isEnabled())
        qFatal("no enabled button %s", qPrintable(name));
    button->click();
    settle();
}

void WindowRun::settle()
{
    // Posted events are sent both before and after processing, so events posted while processing
    // are delivered too.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

} // namespace selvana::bench
