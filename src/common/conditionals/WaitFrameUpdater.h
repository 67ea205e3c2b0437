#pragma once
#include "common/conditionals/IConditionalUpdater.h"

namespace Ambergrid::Modules {

// Counts the frames in i down; the step fires at the i-th update (the first for 0 or 1).
class WaitFrameUpdater final : public IConditionalUpdater {
public:
    void Update(Conditional& c) override;
};

}  // namespace Ambergrid::Modules
