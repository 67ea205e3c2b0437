#pragma once
#include "platform/core/Behaviour.h"

namespace Ambergrid::Runtime::Utility {

// Sets the app's target frame rate on creation.
class TargetFrameRateSetter : public engine::Behaviour {
public:
    int value = 60;

    void Awake() override;
};

}  // namespace Ambergrid::Runtime::Utility
