#pragma once

#include "BenchRun.h"
#include "ui/main/MainWindow.h"

namespace selvana::bench {

// The real main window on a program run, shown offscreen: actions go through its widgets and
// every figure includes the events they cause (layouts, list refills, painting).
class WindowRun {
public:
    explicit WindowRun(const QString& root);

    // Presses the button of that name and waits until the window has shown the result.
    void click(const QString& name);
    // The same in another top-level window (the ones the main window opens).
    static void click(QWidget& top, const QString& name);
    // Processes every pending event, painting included.
    static void settle();

    BenchRun run;
    MainWindow window;
};

} // namespace selvana::bench
