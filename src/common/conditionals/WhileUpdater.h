#pragma once
#include "common/conditionals/IConditionalUpdater.h"

namespace Ambergrid::Modules {

// Runs the action every update while cond holds; finishes, without the action, when it fails.
class WhileUpdater final : public IConditionalUpdater {
public:
    void Update(Conditional& c) override;
};

}  // namespace Ambergrid::Modules
