#pragma once

#include "platform/data/EnumTable.h"

// What a gate does to the bills of its hand.
enum class DoorType { Add = 0, Substract = 1, Multiply = 2, Divide = 3 };

BILLFOLD_ENUM(DoorType, Add, Substract, Multiply, Divide)
