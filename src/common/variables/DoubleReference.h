/*
 * Takes its value type from DoubleVariable, so constant and variable agree.
 */
#pragma once
#include "common/variables/DoubleVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class DoubleReference final : public TypedReference<DoubleVariable::value_type, DoubleVariable> {};

}  // namespace Ambergrid::Variables
