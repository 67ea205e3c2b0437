/*
 * Lets a setting refer to a Vector3Variable through TypedReference, adding no members here.
 */
#pragma once
#include "common/variables/TypedReference.h"
#include "common/variables/Vector3Variable.h"

namespace Ambergrid::Variables {

class Vector3Reference final : public TypedReference<Vector3Variable::value_type, Vector3Variable> {
};

}  // namespace Ambergrid::Variables
