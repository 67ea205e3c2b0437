/*
 * A colour typed in place or read from a ColorVariable by the inherited lookup.
 */
#pragma once
#include "common/variables/ColorVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class ColorReference final : public TypedReference<ColorVariable::value_type, ColorVariable> {};

}  // namespace Ambergrid::Variables
