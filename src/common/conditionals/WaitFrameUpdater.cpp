/*
 * Counts updates down in i: from 3 it reads 3, 2, 1 and fires on the third.
 */
#include "common/conditionals/WaitFrameUpdater.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Modules {

void WaitFrameUpdater::Update(Conditional& c) {
    const int taken = c.i--;
    if (taken <= 1) {
        if (c.act) c.act();
        c.SetIsDone(true);
    }
}

}  // namespace Ambergrid::Modules
