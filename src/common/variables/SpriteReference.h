/*
 * Constant and variable both hold a plain sprite pointer, not a handle.
 */
#pragma once
#include "common/variables/SpriteVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class SpriteReference final : public TypedReference<SpriteVariable::value_type, SpriteVariable> {};

}  // namespace Ambergrid::Variables
