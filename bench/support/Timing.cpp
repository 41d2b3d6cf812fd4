/*
 * Times actions with QElapsedTimer, converting its nanoseconds to milliseconds, and reduces
 * repeated runs to their median. prepare and check run outside the timed span.
 */
#include "Timing.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace selvana::bench {

namespace {

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // The median is the upper middle of the sorted times: four runs of 1, 2, 3 and 9 ms give index
    // 2, so 3 ms. runs must be at least 1, or this indexes an empty vector.
    return times[times.size() / 2];
}

void runIf(const std::function<void()>& step)
{
    if (step)
        step();
}

} // namespace

double onceMs(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

double medianMs(int runs, const std::function<void()>& run, const std::function<void()>& prepare,
                const std::function<void()>& check)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        runIf(prepare);
        times.push_back(onceMs(run));
        runIf(check);
    }
    return median(std::move(times));
}

Pair medianPair(int runs, const std::function<void()>& action, const std::function<void()>& baseline,
                const std::function<void()>& prepare, const std::function<void()>& check)
{
    std::vector<double> actions, baselines;
    for (int i = 0; i < runs; ++i) {
        runIf(prepare);
        actions.push_back(onceMs(action));
        runIf(check);
        // The baseline is timed in the same iteration, after the action's check, so both see the
        // same machine load.
        baselines.push_back(onceMs(baseline));
    }
    return {median(std::move(actions)), median(std::move(baselines))};
}

} // namespace selvana::bench
