/*
 * Polls the condition on each update; the action runs before the step counts as done.
 */
#include "common/conditionals/IfUpdater.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Modules {

void IfUpdater::Update(Conditional& c) {
    if (c.RequireCondition()()) {
        if (c.act) c.act();
        c.SetIsDone(true);
    }
}

}  // namespace Ambergrid::Modules
