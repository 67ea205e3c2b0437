/*
 * Carries the collision data that the dispatcher's OnCollisionEnter relays.
 */
#pragma once
#include "common/callbacks/CollisionPayloadEvent.h"

namespace Events::CallbackBinding {

class CollisionBeganEvent : public CollisionPayloadEvent<CollisionBeganEvent> {};

}  // namespace Events::CallbackBinding
