/*
 * A flag given in place or through a BoolVariable, with the mode handling inherited.
 */
#pragma once
#include "common/variables/BoolVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class BoolReference final : public TypedReference<BoolVariable::value_type, BoolVariable> {};

}  // namespace Ambergrid::Variables
