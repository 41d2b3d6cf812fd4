#include "maintenance/TwoThreads.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>

namespace selvana {

bool runOnTwoThreads(const QList<int>& order, const std::function<bool(int thread, int index)>& job)
{
    std::atomic<qsizetype> next = 0;
    std::atomic<bool> failed = false;
    const auto work = [&](int thread) {
        for (qsizetype at = next++; at < order.size() && !failed; at = next++) {
            bool done = false;
            try {
                done = job(thread, order.at(at));
            } catch (...) {
                // A job that cannot get its memory fails, like any other; nothing may escape a thread.
            }
            if (!done)
                failed = true;
        }
    };
    std::thread second;
    if (order.size() > 1) {
        try {
            second = std::thread(work, 1);
        } catch (const std::system_error&) {
            // No thread to be had: this one does it all.
        }
    }
    work(0);
    if (second.joinable())
        second.join();
    return !failed;
}

QList<int> largestFirst(qsizetype count, const std::function<qint64(int index)>& size)
{
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&size](int a, int b) { return size(a) > size(b); });
    return order;
}

} // namespace selvana
