#include "common/conditionals/ConditionalHandle.h"

#include "common/conditionals/Conditional.h"
#include "common/conditionals/ConditionalsModule.h"

namespace Ambergrid::Modules {

ConditionalHandle::ConditionalHandle(const Conditional& c) : slot_(c.slot()), generation_(c.generation()) {}

Conditional* ConditionalHandle::Get() const {
    if (generation_ == 0) return nullptr;
    // Asking must not make a module: with none, no step is alive.
    if (!ConditionalsModule::HasInstance()) return nullptr;
    ConditionalsModule* module = ConditionalsModule::Instance();
    return module != nullptr ? module->Resolve(slot_, generation_) : nullptr;
}

void ConditionalHandle::Cancel() const {
    if (Conditional* c = Get()) c->Cancel();
}

}  // namespace Ambergrid::Modules
