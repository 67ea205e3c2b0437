/*
 * Tests the condition before each action, so one that is false at the start runs none.
 */
#include "common/conditionals/WhileUpdater.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Modules {

void WhileUpdater::Update(Conditional& c) {
    if (!c.RequireCondition()()) {
        c.SetIsDone(true);
        return;
    }
    if (c.act) c.act();
}

}  // namespace Ambergrid::Modules
