#pragma once
#include "common/conditionals/IConditionalUpdater.h"

namespace Ambergrid::Modules {

// Waits until cond holds, then runs the action and finishes.
class IfUpdater final : public IConditionalUpdater {
public:
    void Update(Conditional& c) override;
};

}  // namespace Ambergrid::Modules
