#pragma once
#include "common/conditionals/IConditionalUpdater.h"

namespace Ambergrid::Modules {

// Runs the action every f1 seconds, i times in all (once for i <= 1).
class RepeatUpdater final : public IConditionalUpdater {
public:
    void Update(Conditional& c) override;
};

}  // namespace Ambergrid::Modules
