#pragma once
#include "common/events/PayloadEvent.h"

namespace Ambergrid::Runtime::Variables {

// Sent by a variable, with the variable as context, whenever its value changes.
template <class T>
class ValueChangedEvent : public Events::PayloadEvent<ValueChangedEvent<T>, T> {};

}  // namespace Ambergrid::Runtime::Variables
