#include "common/conditionals/RepeatUpdater.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Modules {

void RepeatUpdater::Update(Conditional& c) {
    c.f -= c.FrameTimeStep();
    if (c.f > 0.0f) return;
    if (c.act) c.act();
    const int taken = c.i--;
    if (taken <= 1) {
        c.SetIsDone(true);
    } else {
        c.f = c.f1;  // the overshoot of this frame is dropped
    }
}

}  // namespace Ambergrid::Modules
