#pragma once

#include "platform/data/EnumTable.h"

// What an item area offers, derived from its item's stored flags.
enum class ItemAreaType { Locked = 0, Priced = 1, Buy = 2, Upgrade = 3, Completed = 4 };
BILLFOLD_ENUM(ItemAreaType, Locked, Priced, Buy, Upgrade, Completed)
