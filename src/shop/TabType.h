#pragma once

#include "platform/data/EnumTable.h"

// The two catalogues of the shop.
enum class TabType : int { Money = 0, Couple = 1 };

BILLFOLD_ENUM(TabType, Money, Couple)
