#pragma once

#include <QList>

#include <functional>

namespace selvana {

// Runs job(thread, index) for every index of order, on the calling thread (0) and one more
// (1), each taking the next index as it gets free; the second thread is joined before this
// returns. false when a job returned false or threw; the indices not yet taken are then left.
bool runOnTwoThreads(const QList<int>& order, const std::function<bool(int thread, int index)>& job);

// The indices 0 .. count - 1 with the largest size first (ties in index order), so that two
// threads taking them in turn end about together.
QList<int> largestFirst(qsizetype count, const std::function<qint64(int index)>& size);

} // namespace selvana
