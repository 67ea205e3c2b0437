/*
 * Takes its constant's type from AnimationCurveVariable, so a curve typed in place and a shared
 * one match.
 */
#pragma once
#include "common/variables/AnimationCurveVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class AnimationCurveReference final
    : public TypedReference<AnimationCurveVariable::value_type, AnimationCurveVariable> {};

}  // namespace Ambergrid::Variables
