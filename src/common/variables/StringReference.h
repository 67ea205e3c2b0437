/*
 * A text typed in place or read from a StringVariable, by inherited mode.
 */
#pragma once
#include "common/variables/StringVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class StringReference final : public TypedReference<StringVariable::value_type, StringVariable> {};

}  // namespace Ambergrid::Variables
