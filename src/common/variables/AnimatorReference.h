/*
 * Reads an animator handle from a constant, a shared variable or a component's field.
 */
#pragma once
#include "common/variables/AnimatorVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class AnimatorReference final
    : public TypedReference<AnimatorVariable::value_type, AnimatorVariable> {};

}  // namespace Ambergrid::Variables
