/*
 * Lets one component field hold a float constant or point at a FloatVariable.
 */
#pragma once
#include "common/variables/FloatVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class FloatReference final : public TypedReference<FloatVariable::value_type, FloatVariable> {};

}  // namespace Ambergrid::Variables
