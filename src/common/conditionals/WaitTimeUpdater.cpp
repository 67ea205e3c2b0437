/*
 * Subtracts each frame's time step from f: 0.5 s with 0.2 s steps fires on the third update.
 */
#include "common/conditionals/WaitTimeUpdater.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Modules {

void WaitTimeUpdater::Update(Conditional& c) {
    c.f -= c.FrameTimeStep();
    if (c.f <= 0.0f) {
        if (c.act) c.act();
        c.SetIsDone(true);
    }
}

}  // namespace Ambergrid::Modules
