#include "presentation/behaviours/TimedAction.h"

namespace Ambergrid::Runtime::Utility {

void TimedAction::Update(float dt) {
    countdown -= dt;
    if (period <= 0.0f) {
        // Adding the period would never bring the countdown back up.
        if (countdown < 0.0f) {
            countdown = 0.0f;
            Execute();
        }
        return;
    }
    while (countdown < 0.0f) {
        countdown += period;
        Execute();
    }
}

}  // namespace Ambergrid::Runtime::Utility
