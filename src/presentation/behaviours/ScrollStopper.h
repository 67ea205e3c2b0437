#pragma once
#include "platform/core/Behaviour.h"

namespace Ambergrid::Runtime::Utility {

// Carries a scroll threshold for scenes that wire it; it does nothing at run time.
class ScrollStopper : public engine::Behaviour {
public:
    float threshold = 0.1f;
};

}  // namespace Ambergrid::Runtime::Utility
