#pragma once

#include <functional>

namespace selvana::bench {

// The median time of runs of an action, in milliseconds. prepare runs untimed before each run,
// check untimed after it: a check that the action really happened (and fails loudly), so a
// refusal is never timed as a fast action.
double medianMs(int runs, const std::function<void()>& run, const std::function<void()>& prepare = {},
                const std::function<void()>& check = {});

// The time of one run, in milliseconds.
double onceMs(const std::function<void()>& run);

struct Pair {
    double action;
    double baseline;
    double ratio() const { return baseline > 0 ? action / baseline : 0; }
};

// Medians of an action and its baseline, run turn about, so a busy machine slows both alike;
// prepare and check as for medianMs, around the action only.
Pair medianPair(int runs, const std::function<void()>& action, const std::function<void()>& baseline,
                const std::function<void()>& prepare = {}, const std::function<void()>& check = {});

} // namespace selvana::bench
