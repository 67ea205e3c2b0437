/*
 * Has no payload of its own; the dispatcher's OnBecameInvisible relays it.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class BecameInvisibleEvent : public TypedEvent<BecameInvisibleEvent> {};

}  // namespace Events::CallbackBinding
