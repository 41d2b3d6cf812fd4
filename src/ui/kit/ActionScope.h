#pragma once

#include <functional>

class QObject;

namespace selvana {

// What the user does reaches the model as one action; the widgets show the model once the
// action has run. A field that an action changes several times on its way (emptied, filled,
// recomputed) is then set and repainted once, and not at all when it ends as it began.
// Outside an action a widget follows the model at once.
class ActionScope {
public:
    ActionScope();
    // The outermost action has run: every widget it changed shows the model.
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

    // A function that runs show at once outside an action and once at the end of one;
    // nothing runs after the widget is gone.
    static std::function<void()> deferred(QObject* widget, std::function<void()> show);
    // Shows what waits now: before a dialog, so that the window behind it is up to date.
    static void showPending();
};

} // namespace selvana
