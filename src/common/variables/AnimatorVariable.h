#pragma once
#include "common/variables/ObjectReferenceVariable.h"
#include "platform/animator/Animator.h"
#include "platform/core/Ref.h"

namespace Ambergrid::Variables {

// An animator remembered by handle; reads null once its object is gone.
class AnimatorVariable final : public ObjectReferenceVariable<engine::Ref<engine::Animator>> {};

}  // namespace Ambergrid::Variables
