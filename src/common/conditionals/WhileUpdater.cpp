#include "common/conditionals/WhileUpdater.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Modules {

void WhileUpdater::Update(Conditional& c) {
    if (!c.cond()) {  // an empty condition throws, like any failing one
        c.SetIsDone(true);
        return;
    }
    if (c.act) c.act();
}

}  // namespace Ambergrid::Modules
