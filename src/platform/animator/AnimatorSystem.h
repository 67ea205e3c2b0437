#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class Animator;

// Advances the enabled animators once per frame, after Update, routines and
// tweens (a higher phase order than the tween system's default) and before
// LateUpdate.
class AnimatorSystem : public EngineSystem {
public:
    AnimatorSystem() = default;
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void AfterUpdate() override;
    int phaseOrder() const override { return 100; }

    std::size_t animatorCount() const { return animators_.size(); }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> animators_;  // creation order
    std::vector<Ref<Animator>> running_;  // this frame's list; callbacks may change animators_
};

}  // namespace engine
