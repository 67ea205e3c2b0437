#pragma once
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Turns a transform (the shortest way) until its forward axis points at a world
// point, as seen from where it stands when the tween starts; a constraint
// drops one world component of that direction first.
class LookAtTweener final : public Tweener {
public:
    LookAtTweener(Transform& transform, Vector3 point, AxisConstraint constraint, Vector3 up)
        : transform_(&transform), point_(point), constraint_(constraint), up_(up) {}

    void Start(TweenRecord& record) override;
    void Apply(TweenRecord& record, float eased, int loop) override;

private:
    Transform* transform_;
    Vector3 point_;
    AxisConstraint constraint_;
    Vector3 up_;
    Quaternion start_;
    Quaternion end_;
};

}  // namespace engine
