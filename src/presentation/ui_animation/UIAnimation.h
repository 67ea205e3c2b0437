#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "common/animation/AnimationModule.h"
#include "common/variables/FloatReference.h"
#include "platform/core/Behaviour.h"
#include "platform/animator/AnimationCurve.h"

namespace Ambergrid::Runtime::UI::Animations {

// Shows and hides a UI element with a short animation. Fading in goes to the
// shown state and fading out to the hidden one, whatever is animated.
class UIAnimation : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    // Seconds before fading in (alpha and translate only); negative starts at once.
    Ambergrid::Variables::FloatReference delay;
    float duration = 0.35f;
    // Keeps animating while the game's time scale is 0.
    bool useUnscaledTime = false;

    virtual void FadeIn() = 0;
    virtual void FadeOut() = 0;
    void Fade(bool e) {
        if (e) {
            FadeIn();
        } else {
            FadeOut();
        }
    }

protected:
    // Stops what runs in `slot`, then starts from -> to over `duration`,
    // shaped by `curve`; `done` runs when it completes.
    template <class T>
    void Play(std::shared_ptr<Ambergrid::Modules::TypedAnimation<T>>& slot,
              typename Ambergrid::Modules::TypedAnimation<T>::Setter setter, T from, T to,
              const engine::AnimationCurve& curve, bool unscaled, Action done = {}) {
        if (slot) slot->Stop();
        auto created = Ambergrid::Modules::AnimationModule::Animate<T>(std::move(setter));
        created->From(std::move(from))
            .To(std::move(to))
            .For(duration)
            .With(Ambergrid::Modules::Interpolator::FromCurve(curve))
            .UnscaledTime(unscaled);
        if (done) created->OnCompleted(std::move(done));
        slot = created;
        created->Start();
    }

    template <class T>
    static void StopAnimation(std::shared_ptr<Ambergrid::Modules::TypedAnimation<T>>& slot) {
        if (slot) slot->Stop();
        slot.reset();
    }
};

}  // namespace Ambergrid::Runtime::UI::Animations
