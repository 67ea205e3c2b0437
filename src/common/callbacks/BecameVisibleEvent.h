/*
 * Has no payload of its own; the dispatcher's OnBecameVisible relays it.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class BecameVisibleEvent : public TypedEvent<BecameVisibleEvent> {};

}  // namespace Events::CallbackBinding
