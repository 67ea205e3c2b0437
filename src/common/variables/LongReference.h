/*
 * Offers a 64-bit integer either in place or through a LongVariable.
 */
#pragma once
#include "common/variables/LongVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class LongReference final : public TypedReference<LongVariable::value_type, LongVariable> {};

}  // namespace Ambergrid::Variables
