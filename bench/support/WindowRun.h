#pragma once

#include "BenchRun.h"
#include "ui/main/MainWindow.h"

#include <memory>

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

// The model alone, or the real window over it: a benchmark's actions go through the window's
// widgets when there is one, so both are measured by the same code.
class ModelOrWindow {
public:
    ModelOrWindow(const QString& root, bool window)
    {
        if (window)
            m_window = std::make_unique<WindowRun>(root);
        else
            m_model = std::make_unique<BenchRun>(root);
    }
    BenchRun& run() { return m_window ? m_window->run : *m_model; }
    // The real window; null when only the model runs.
    WindowRun* window() { return m_window.get(); }
    bool hasWindow() const { return m_window != nullptr; }
    void settle()
    {
        if (m_window)
            WindowRun::settle();
    }

private:
    std::unique_ptr<WindowRun> m_window;
    std::unique_ptr<BenchRun> m_model;
};

} // namespace selvana::bench
