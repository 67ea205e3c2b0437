#pragma once
#include "common/conditionals/IConditionalUpdater.h"

namespace Ambergrid::Modules {

// Counts the seconds in f down; runs the action and finishes at zero or below.
class WaitTimeUpdater final : public IConditionalUpdater {
public:
    void Update(Conditional& c) override;
};

}  // namespace Ambergrid::Modules
