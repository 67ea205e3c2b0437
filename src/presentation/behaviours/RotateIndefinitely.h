#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Ambergrid::Runtime::Utility {

// Spins its object while some camera sees it.
class RotateIndefinitely : public engine::Behaviour {
public:
    bool randomVelocity = false;
    float randomMagnitude = 120.0f;
    // Degrees per second about each axis.
    engine::Vector3 velocity{0.0f, 0.0f, 540.0f};
    engine::Space space = engine::Space::Self;
    engine::Ref<engine::Transform> t;
    bool isVisible = false;

    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }
};

}  // namespace Ambergrid::Runtime::Utility
