/*
 * Resolves the animator through its reference on each call and passes the stored hash. SetBool
 * bypasses the asset's own SetBool and so its remembered last value.
 */
#include "common/binding/AnimatorParameterController.h"

namespace Ambergrid::Runtime::Animators {

void AnimatorParameterController::SetTrigger(const AnimatorParameterHash& hash) {
    animator.Value()->SetTrigger(hash.Hash());
}

void AnimatorParameterController::SetFloat(const AnimatorParameterHash& hash, float value) {
    animator.Value()->SetFloat(hash.Hash(), value);
}

void AnimatorParameterController::SetBool(const AnimatorParameterHash& hash, bool value) {
    animator.Value()->SetBool(hash.Hash(), value);
}

}  // namespace Ambergrid::Runtime::Animators
