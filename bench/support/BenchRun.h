#pragma once

#include "app/Application.h"

#include <cstdio>

namespace selvana::bench {

// A program run on the data below root that answers every question with OK, counts its
// messages and whose clock stands in May 2013, the year of the generated data. With start false the caller
// starts it (a window binds to the model first, as the program does).
class BenchRun {
    // Declared before the application, which uses them while it is built.
    class Dialogs_ : public Dialogs {
    public:
        void message(const QString& text) override
        {
            ++count;
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        }
        bool confirm(const QString&, const QString&) override { return true; }
        int count = 0;
    };
    class Clock_ : public Clock {
    public:
        QDateTime now() const override { return QDateTime(QDate(2013, 5, 14), QTime(9, 0)); }
    };
    Dialogs_ m_dialogs;
    Clock_ m_clock;

public:
    explicit BenchRun(const QString& root, bool start = true)
        : app(Environment{root + u'/', root + QStringLiteral("/arh/"), root + QStringLiteral("/Tablice/"),
                          QString(), &m_dialogs, &m_clock})
    {
        if (start)
            app.start();
    }

    // How many messages the program has shown: a refused action shows one.
    int messages() const { return m_dialogs.count; }

    Application app;
};

} // namespace selvana::bench
