#pragma once
#include <functional>
#include <utility>

namespace Ambergrid::Runtime::Utility {

// An action repeated every `period` seconds of whatever time its owner feeds
// to Update; one long update runs it as many times as periods have passed.
class TimedAction {
public:
    using Action = std::function<void()>;

    TimedAction(Action act, float firstCountdown, float repeatPeriod)
        : action(std::move(act)),
          countdown(firstCountdown),
          period(repeatPeriod),
          initialDelay(firstCountdown) {}

    Action action;
    float countdown;
    float period;
    float initialDelay;

    // A period of 0 or less runs the action at most once per update (there is
    // no sensible number of repeats for it).
    void Update(float dt);
    void Execute() {
        if (action) action();
    }
    void ResetToPeriod() { countdown = period; }
    void ResetToInitialDelay() { countdown = initialDelay; }
};

}  // namespace Ambergrid::Runtime::Utility
