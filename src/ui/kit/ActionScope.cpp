/*
 * Nested ActionScope objects are counted in g_depth, and each function from deferred runs its show
 * at once at depth zero, else queues its shared Pending. The outermost destructor drains the queue
 * in rounds while the depth is still one, so shows that set off further changes queue again and
 * run in a later round; entries whose widget is gone are skipped.
 */
#include "ui/kit/ActionScope.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace selvana {

namespace {

struct Pending {
    QPointer<QObject> widget;
    std::function<void()> show;
    bool queued = false;
};

int g_depth = 0;
std::vector<std::shared_ptr<Pending>> g_queue;

} // namespace

ActionScope::ActionScope()
{
    ++g_depth;
}

ActionScope::~ActionScope()
{
    // Still inside while the widgets catch up: what they set off waits for this round.
    if (g_depth == 1)
        showPending();
    --g_depth;
}

std::function<void()> ActionScope::deferred(QObject* widget, std::function<void()> show)
{
    auto pending = std::make_shared<Pending>();
    pending->widget = widget;
    pending->show = std::move(show);
    return [pending] {
        if (g_depth == 0) {
            pending->show();
        } else if (!pending->queued) {
            // The flag keeps a single queue entry per function, however many changes arrive before
            // the round is shown.
            pending->queued = true;
            g_queue.push_back(pending);
        }
    };
}

void ActionScope::showPending()
{
    while (!g_queue.empty()) {
        const std::vector<std::shared_ptr<Pending>> round = std::exchange(g_queue, {});
        for (const auto& pending : round) {
            pending->queued = false;
            if (pending->widget)
                pending->show();
        }
    }
}

} // namespace selvana
