#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Ambergrid::Runtime::Utility {

// Turns to look along the main camera's forward axis (or against it) after
// all per-frame updates, keeping its own up axis.
class Billboard : public engine::Behaviour {
public:
    bool switchDirection = true;
    // Taken on creation; the camera again later when there was none yet.
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> camTransform;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Ambergrid::Runtime::Utility
