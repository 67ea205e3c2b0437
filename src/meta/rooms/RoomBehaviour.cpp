/*
 * Slides a room's base to a given position in one second, easing at both ends.
 */
#include "meta/rooms/RoomBehaviour.h"

#include "platform/tween/TransformTweens.h"

void RoomBehaviour::Move(Vector3 targetPos) {
    engine::Tween::Move(transform(), targetPos, 1.0f).SetEase(engine::Ease::InOutQuad);
}
