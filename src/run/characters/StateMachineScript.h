#pragma once

#include "platform/animator/StateMachineBehaviour.h"

// Fades an overlay layer in while its state plays and out again after it.
class StateMachineScript : public engine::StateMachineBehaviour {
public:
    static constexpr float kActiveWeight = 0.75f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
