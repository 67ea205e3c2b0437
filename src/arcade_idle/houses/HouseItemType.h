#pragma once

#include "platform/data/EnumTable.h"

// How a house item is obtained: money poured into its area, or a video.
enum class HouseItemType { Priced = 0, Rewarded = 1 };
BILLFOLD_ENUM(HouseItemType, Priced, Rewarded)
