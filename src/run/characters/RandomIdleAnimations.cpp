/*
 * Writes a random index into the animator's IdleIndex parameter on each state entry, leaving the
 * animation choice to the animator.
 */
#include "run/characters/RandomIdleAnimations.h"

#include "platform/animator/Animator.h"
#include "platform/core/Random.h"

namespace {
const int kIdleIndexHash = engine::Animator::StringToHash("IdleIndex");
}

void RandomIdleAnimations::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetInteger(kIdleIndexHash, engine::Random::Range(0, kVariants));
}
