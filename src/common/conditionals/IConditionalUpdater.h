#pragma once

namespace Ambergrid::Modules {

class Conditional;

// Decides what "waiting" means for a step; advanced once per module update.
class IConditionalUpdater {
public:
    virtual ~IConditionalUpdater() = default;
    virtual void Update(Conditional& c) = 0;
};

}  // namespace Ambergrid::Modules
