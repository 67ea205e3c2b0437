#pragma once

#include "platform/data/EnumTable.h"

// The three ways a room item variant is obtained.
enum class PlacedItemType { Free = 0, Priced = 1, Rewarded = 2 };
BILLFOLD_ENUM(PlacedItemType, Free, Priced, Rewarded)
