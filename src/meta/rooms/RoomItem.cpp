/*
 * Animates the scale of a room item model. Each method first kills the tweens on the transform, so
 * a new animation does not compete with an unfinished one over the scale.
 */
#include "meta/rooms/RoomItem.h"

#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace {
constexpr float kHidden = 0.00001f;
}

void RoomItem::Selected() {
    engine::Tween::Kill(transform());
    // Targeting the transform lets the next Kill find the whole sequence.
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(transform(), 1.25f, 0.2f).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::Scale(transform(), 1.0f, 0.2f).SetEase(engine::Ease::InQuad))
        .SetTarget(transform());
}

void RoomItem::Reset() {
    engine::Tween::Kill(transform());
    transform().SetLocalScale(Vector3{kHidden});
}

void RoomItem::Appear() {
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
}

void RoomItem::Deselected() {
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), kHidden, 0.2f);
}
