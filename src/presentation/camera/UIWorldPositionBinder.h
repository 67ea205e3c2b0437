#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Ambergrid::Runtime::Utility {

// A UI element that eases towards the screen point of a world object, as
// seen by the main camera.
class UIWorldPositionBinder : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> targetWorldTransform;
    float sharpness = 15.0f;

    void Update() override;
};

}  // namespace Ambergrid::Runtime::Utility
