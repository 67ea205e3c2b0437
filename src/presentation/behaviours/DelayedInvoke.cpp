/*
 * Reads the delay at each call and either runs the callbacks within that call or leaves them to a
 * timed wait.
 */
#include "presentation/behaviours/DelayedInvoke.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Runtime::Utility {

void DelayedInvoke::Awake() {
    if (onAwake) Invoke();
}

void DelayedInvoke::Invoke() {
    const float seconds = delay.Value();
    if (seconds < 0.001f) {
        onExecute.Invoke();
        return;
    }
    // The lambda holds a raw this, so the wait is registered as owned by this behaviour.
    Ambergrid::Modules::Conditional::Wait(seconds).OwnedBy(this).Do([this] { onExecute.Invoke(); });
}

}  // namespace Ambergrid::Runtime::Utility
