/*
 * Selects a layer mask from a constant or a LayerMaskVariable, using the inherited modes.
 */
#pragma once
#include "common/variables/LayerMaskVariable.h"
#include "common/variables/TypedReference.h"

namespace Ambergrid::Variables {

class LayerMaskReference final
    : public TypedReference<LayerMaskVariable::value_type, LayerMaskVariable> {};

}  // namespace Ambergrid::Variables
