#pragma once
#include <cstdint>

#include "platform/camera/CameraPose.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

// A view the CameraBrain can show. Among the enabled virtual cameras on
// active objects the live one is the one of highest priority; on a tie, the one
// enabled most recently. The camera itself never moves: its pose is computed
// from its own transform, or from the targets when they are set.
class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    // Stand at the follow target plus followOffset (in world axes, or in the
    // target's own axes with offsetInFollowSpace).
    Ref<Transform> follow;
    Vector3 followOffset{0.0f};
    bool offsetInFollowSpace = false;
    // Turn towards the look-at target plus lookAtOffset (world axes).
    Ref<Transform> lookAt;
    Vector3 lookAtOffset{0.0f};
    Vector3 worldUp = Vec3::up;
    float fieldOfView = 60.0f;

    // The view this camera asks for now.
    CameraPose State() const;
    // The camera a brain blends to now (highest priority).
    bool IsLive() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
