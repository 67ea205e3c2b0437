#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/animation/Animation.h"
#include "common/animation/Interpolator.h"
#include "common/animation/TypedLerper.h"
#include "platform/core/Time.h"

namespace Ambergrid::Modules {

// Interpolates a value of T from `from` to `to` over `duration`, shaped by the
// interpolator, and hands every new value to the setter.
template <class T>
class TypedAnimation : public Animation {
public:
    // Longest step one frame may advance: at low frame rates animations run
    // slower instead of skipping.
    static constexpr float MAX_TIME_STEP = 0.033333335f;

    using Setter = std::function<void(T)>;
    using Action = std::function<void()>;

    // engine::MissingKeyError when the module has no lerper for T.
    TypedAnimation() : lerper(&static_cast<const TypedLerper<T>&>(LookUpLerper(typeid(T)))) {}
    explicit TypedAnimation(Setter s) : TypedAnimation() { setter = std::move(s); }

    Setter setter;
    float duration = 1.0f;
    T from{};
    T to{};
    Interpolator interpolator = Interpolator::Linear();
    const TypedLerper<T>* lerper;
    // Since the start, or since the last loop or ping-pong turn.
    float time = 0.0f;
    float delay = 0.0f;
    bool pingPong = false;
    bool loop = false;
    bool unscaledTime = false;
    // Progress thresholds and their actions, in parallel.
    std::vector<float> percentSubs;
    std::vector<Action> percentActions;

    TypedAnimation& From(T value) {
        from = std::move(value);
        return *this;
    }
    TypedAnimation& To(T value) {
        to = std::move(value);
        return *this;
    }
    TypedAnimation& For(float seconds) {
        duration = seconds;
        return *this;
    }
    TypedAnimation& With(Interpolator value) {
        interpolator = std::move(value);
        return *this;
    }
    TypedAnimation& Delay(float seconds) {
        delay = seconds;
        return *this;
    }
    TypedAnimation& PingPong(bool value) {
        pingPong = value;
        return *this;
    }
    TypedAnimation& Loop(bool value) {
        loop = value;
        return *this;
    }
    TypedAnimation& UnscaledTime(bool value) {
        unscaledTime = value;
        return *this;
    }
    TypedAnimation& Set(Setter value) {
        setter = std::move(value);
        return *this;
    }
    TypedAnimation& OnCompleted(Action action) {
        onCompleted = std::move(action);
        return *this;
    }
    // Runs p once, in the first frame whose progress reaches v (clamped to 0..1).
    TypedAnimation& OnPercentCompleted(float v, Action p) {
        percentSubs.push_back(std::clamp(v, 0.0f, 1.0f));
        percentActions.push_back(std::move(p));
        return *this;
    }

    // Shows `from` at once and joins the running list. Leaves time and IsDone
    // as they are (see Reset). Only for animations owned by a shared_ptr.
    std::shared_ptr<TypedAnimation> Start() {
        if (setter) setter(from);
        AddToModule();
        return std::static_pointer_cast<TypedAnimation>(shared_from_this());
    }
    // Leaves the running list without completing.
    void Stop() { RemoveFromModule(); }

    void Reset() override {
        time = 0.0f;
        isDone_ = false;
    }

protected:
    void Update() override {
        float dt = unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        dt = std::clamp(dt, 0.0f, MAX_TIME_STEP);
        time += dt;
        // A zero duration ends as soon as the delay is over (rather than 0/0).
        float p = duration != 0.0f ? (time - delay) / duration : (time >= delay ? 1.0f : 0.0f);
        if (delay > 0.001f) p = std::max(p, 0.0f);

        // Last registered first; each threshold fires once per animation object.
        for (std::size_t i = percentSubs.size(); i-- > 0;) {
            if (i >= percentSubs.size() || p < percentSubs[i]) continue;
            Action action = std::move(percentActions[i]);
            percentSubs.erase(percentSubs.begin() + static_cast<std::ptrdiff_t>(i));
            percentActions.erase(percentActions.begin() + static_cast<std::ptrdiff_t>(i));
            if (action) action();
        }

        if (p >= 1.0f) {
            if (pingPong) {
                std::swap(from, to);
                time = 0.0f;
                p = 0.0f;
            } else if (loop) {
                time = 0.0f;
                p = 0.0f;
            } else {
                isDone_ = true;
                p = 1.0f;
            }
        }

        const T value = lerper->Lerp(from, to, interpolator.Interpolate(p));
        if (setter) setter(value);
    }
};

}  // namespace Ambergrid::Modules
