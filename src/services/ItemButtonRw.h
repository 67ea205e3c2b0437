#pragma once
#include "platform/Prelude.h"

// Marks a room item's rewarded button; it has no state or behaviour of its own.
class ItemButtonRw : public Behaviour {};
