#include "Timing.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace selvana::bench {

namespace {

double timedMs(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

double medianMs(int runs, const std::function<void()>& run, const std::function<void()>& prepare)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        times.push_back(timedMs(run));
    }
    return median(std::move(times));
}

Pair medianPair(int runs, const std::function<void()>& action, const std::function<void()>& baseline)
{
    std::vector<double> actions, baselines;
    for (int i = 0; i < runs; ++i) {
        actions.push_back(timedMs(action));
        baselines.push_back(timedMs(baseline));
    }
    return {median(std::move(actions)), median(std::move(baselines))};
}

} // namespace selvana::bench
