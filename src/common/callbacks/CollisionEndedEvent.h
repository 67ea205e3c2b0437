/*
 * Carries the collision data that the dispatcher's OnCollisionExit relays.
 */
#pragma once
#include "common/callbacks/CollisionPayloadEvent.h"

namespace Events::CallbackBinding {

class CollisionEndedEvent : public CollisionPayloadEvent<CollisionEndedEvent> {};

}  // namespace Events::CallbackBinding
