#pragma once

#include <functional>

namespace selvana::bench {

// The median time of runs of an action, in milliseconds; prepare runs untimed before each.
double medianMs(int runs, const std::function<void()>& run, const std::function<void()>& prepare = {});

struct Pair {
    double action;
    double baseline;
    double ratio() const { return baseline > 0 ? action / baseline : 0; }
};

// Medians of an action and its baseline, run turn about, so a busy machine slows both alike.
Pair medianPair(int runs, const std::function<void()>& action, const std::function<void()>& baseline);

} // namespace selvana::bench
