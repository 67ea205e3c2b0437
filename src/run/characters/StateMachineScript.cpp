/*
 * Sets the layer's weight to kActiveWeight on entry and to zero on exit, each in a single step.
 */
#include "run/characters/StateMachineScript.h"

#include "platform/animator/Animator.h"

void StateMachineScript::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int layerIndex) {
    animator.SetLayerWeight(layerIndex, kActiveWeight);
}

void StateMachineScript::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int layerIndex) {
    animator.SetLayerWeight(layerIndex, 0.0f);
}
