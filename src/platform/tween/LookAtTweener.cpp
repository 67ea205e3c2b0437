/*
 * Start works out the two end rotations once, and Apply blends between them, so later movement of
 * the transform does not change the target rotation.
 */
#include "platform/tween/LookAtTweener.h"

#include "platform/tween/TweenRecord.h"

namespace engine {

void LookAtTweener::Start(TweenRecord& /*record*/) {
    start_ = transform_->rotation();
    Vector3 direction = point_ - transform_->position();
    switch (constraint_) {
        case AxisConstraint::None:
            break;
        case AxisConstraint::X:
            direction.x = 0.0f;
            break;
        case AxisConstraint::Y:
            direction.y = 0.0f;
            break;
        case AxisConstraint::Z:
            direction.z = 0.0f;
            break;
    }
    // Standing on the point (or looking straight along the locked axis): keep facing.
    end_ = SqrMagnitude(direction) > 1e-12f ? LookRotation(direction, up_) : start_;
}

void LookAtTweener::Apply(TweenRecord& /*record*/, float eased, int /*loop*/) {
    // Exact ends avoid slerp rounding. Eased values outside 0 to 1, as the Back curves give, swing
    // past the ends through SlerpUnclamped.
    if (eased == 0.0f) {
        transform_->SetRotation(start_);
    } else if (eased == 1.0f) {
        transform_->SetRotation(end_);
    } else {
        transform_->SetRotation(SlerpUnclamped(start_, end_, eased));
    }
}

}  // namespace engine
