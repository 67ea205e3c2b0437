/*
 * Puts an int32 constant or an IntVariable behind one component field.
 */
#pragma once
#include "common/variables/IntVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class IntReference final : public TypedReference<IntVariable::value_type, IntVariable> {};

}  // namespace Ambergrid::Variables
