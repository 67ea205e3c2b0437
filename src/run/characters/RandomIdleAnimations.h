#pragma once

#include "platform/animator/StateMachineBehaviour.h"

// Picks one of the idle variants each time the idle state is entered.
class RandomIdleAnimations : public engine::StateMachineBehaviour {
public:
    static constexpr int kVariants = 4;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
