/*
 * A scene object given in place or through a variable, held by handle either way.
 */
#pragma once
#include "common/variables/SceneObjectVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class SceneObjectReference final
    : public TypedReference<SceneObjectVariable::value_type, SceneObjectVariable> {};

}  // namespace Ambergrid::Variables
