/*
 * Keeps the animators in instance-ID order, with each one's system_ pointing back here while it is
 * listed, and advances them from a per-frame copy of the list.
 */
#include "platform/animator/AnimatorSystem.h"

#include <algorithm>

#include "platform/animator/Animator.h"
#include "platform/core/Time.h"

namespace engine {

AnimatorSystem::~AnimatorSystem() {
    // An animator that outlives the system must not keep a pointer to it.
    for (Animator* animator : animators_) animator->system_ = nullptr;
}

void AnimatorSystem::Add(Animator& animator) {
    animator.system_ = this;
    // With IDs 3 and 7 listed, 5 goes between them, whatever the order of the calls.
    const auto at = std::upper_bound(animators_.begin(), animators_.end(), &animator,
                                     [](const Animator* a, const Animator* b) {
                                         return a->GetInstanceID() < b->GetInstanceID();
                                     });
    animators_.insert(at, &animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    animator.system_ = nullptr;
    std::erase(animators_, &animator);
}

void AnimatorSystem::AfterUpdate() {
    running_.assign(animators_.begin(), animators_.end());
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (const Ref<Animator>& ref : running_) {
        Animator* animator = ref.Get();
        // Callbacks of an animator advanced earlier may have removed this one, which clears
        // system_.
        if (animator == nullptr || animator->system_ != this) continue;
        animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
}

}  // namespace engine
