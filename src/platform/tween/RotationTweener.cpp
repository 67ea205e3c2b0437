/*
 * Turns a transform towards a target, or by an amount, along one of three routes: a slerp between
 * quaternions, a sum of Euler angles, or a turn multiplied onto the start. The start is captured
 * once, by Start or earlier by MakeFrom. Apply then works out each pose from that capture and the
 * progress, not from the previous pose.
 */
#include "platform/tween/RotationTweener.h"

#include "platform/tween/TweenRecord.h"

namespace engine {

RotationTweener::RotationTweener(Transform& transform, Space space, Vector3 endEuler,
                                 RotateMode mode)
    : transform_(&transform),
      space_(space),
      mode_(mode),
      byQuaternion_(false),
      endEuler_(endEuler),
      endRotation_(Euler(endEuler)) {}

RotationTweener::RotationTweener(Transform& transform, Space space, Quaternion end)
    : transform_(&transform),
      space_(space),
      mode_(RotateMode::Fast),
      byQuaternion_(true),
      endEuler_(EulerAngles(end)),
      endRotation_(Normalize(end)) {}

Quaternion RotationTweener::Read() const {
    return space_ == Space::World ? transform_->rotation() : transform_->localRotation();
}

void RotationTweener::Write(Quaternion q) const {
    if (space_ == Space::World) {
        transform_->SetRotation(q);
    } else {
        transform_->SetLocalRotation(q);
    }
}

void RotationTweener::Capture(bool relative) {
    startRotation_ = Read();
    startEuler_ = EulerAngles(startRotation_);
    if (byQuaternion_) {
        // Multiplying on the right makes the relative turn go about the object's own axes.
        if (relative) endRotation_ = startRotation_ * endRotation_;
        return;
    }
    switch (mode_) {
        case RotateMode::Fast:
            if (relative) endRotation_ = Euler(startEuler_ + endEuler_);
            break;
        case RotateMode::FastBeyond360:
            // The difference is kept unwrapped: from 30 to 360 degrees it is 330, not the short
            // way of -30.
            change_ = relative ? endEuler_ : endEuler_ - startEuler_;
            break;
        case RotateMode::LocalAxisAdd:
            change_ = endEuler_;  // always an amount to add
            break;
    }
}

void RotationTweener::Start(TweenRecord& record) {
    // After MakeFrom the transform already stands at the swapped start, so a second capture would
    // lose the original pose.
    if (captured_) return;
    captured_ = true;
    Capture(record.relative);
}

void RotationTweener::Apply(TweenRecord& /*record*/, float eased, int loop) {
    // Whole loops add on: loop 2 at 0.25 gives 2.25, so a change of 90 degrees has turned 202.5.
    const float p = static_cast<float>(loop) + eased;
    if (mode_ == RotateMode::LocalAxisAdd && !byQuaternion_) {
        // A From() tween counts the added turn down to none, ending exactly at the start.
        const float turned = reversedAdd_ ? 1.0f - p : p;
        Write(turned == 0.0f ? startRotation_ : startRotation_ * Euler(change_ * turned));
    } else if (p == 0.0f) {
        Write(startRotation_);
    } else if (byQuaternion_ || mode_ == RotateMode::Fast) {
        // Progress of exactly 1 writes the stored end, so slerp rounding can't leave the turn
        // slightly off.
        Write(p == 1.0f ? endRotation_ : SlerpUnclamped(startRotation_, endRotation_, p));
    } else {
        Write(Euler(startEuler_ + change_ * p));
    }
}

bool RotationTweener::MakeFrom(TweenRecord& record) {
    // Capture as a forward tween, then play it the other way round.
    Capture(record.relative);
    captured_ = true;
    const Quaternion now = startRotation_;
    if (byQuaternion_ || mode_ == RotateMode::Fast) {
        startRotation_ = endRotation_;
        endRotation_ = now;
    } else if (mode_ == RotateMode::FastBeyond360) {
        // Start and change flip together: 30 with +330 becomes 360 with -330, which ends on 30
        // again.
        startEuler_ += change_;
        startRotation_ = Euler(startEuler_);
        change_ = -change_;
    } else {
        reversedAdd_ = true;
        Write(now * Euler(change_));
        return true;
    }
    Write(startRotation_);
    return true;
}

}  // namespace engine
