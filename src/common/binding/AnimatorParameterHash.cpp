/*
 * Recomputes the hash when the asset is enabled or edited in the inspector, and sets animator
 * parameters with it.
 */
#include "common/binding/AnimatorParameterHash.h"

namespace Ambergrid::Runtime::Animators {

void AnimatorParameterHash::OnEnable() {
    TypedVariable::OnEnable();
    UpdateHash();
}

void AnimatorParameterHash::OnInspectorChanged() {
    UpdateHash();
}

void AnimatorParameterHash::UpdateHash() {
    // An empty name keeps the previous hash.
    if (!value.empty()) animatorHash = engine::Animator::StringToHash(value);
}

void AnimatorParameterHash::SetTrigger(engine::Animator& animator) const {
    animator.SetTrigger(animatorHash);
}

void AnimatorParameterHash::SetBool(engine::Animator& animator, bool on) {
    // The isUsedOnce test lets a first SetBool(false) through, since boolValue starts as false.
    if (isUsedOnce && on == boolValue) return;
    animator.SetBool(animatorHash, on);
    isUsedOnce = true;
    boolValue = on;
}

}  // namespace Ambergrid::Runtime::Animators
