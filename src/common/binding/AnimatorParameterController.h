#pragma once
#include "common/binding/AnimatorParameterHash.h"
#include "common/variables/AnimatorReference.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::Runtime::Animators {

// Sets parameters of one animator by shared hash assets, for scene wiring.
// No memory: every call reaches the animator.
class AnimatorParameterController : public engine::Behaviour {
public:
    ::Ambergrid::Variables::AnimatorReference animator;

    BILLFOLD_REFLECT(AnimatorParameterController, animator)

    void SetTrigger(const AnimatorParameterHash& hash);
    void SetFloat(const AnimatorParameterHash& hash, float value);
    void SetBool(const AnimatorParameterHash& hash, bool value);
};

}  // namespace Ambergrid::Runtime::Animators
