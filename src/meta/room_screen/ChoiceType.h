#pragma once

#include "platform/data/EnumTable.h"

// How the variant of a chooser slot is obtained.
enum class ChoiceType { price = 0, ad = 1, owned = 2 };
BILLFOLD_ENUM(ChoiceType, price, ad, owned)
