#pragma once
#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/tween/TweenRecord.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Interpolation of the value types a tween can drive (float, int, vectors,
// Color). The ends are returned exactly so a tween settles on its end value.
template <class T>
T TweenLerp(const T& from, const T& to, float t) {
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    if constexpr (std::is_integral_v<T>) {
        const double v =
            static_cast<double>(from) + (static_cast<double>(to) - static_cast<double>(from)) * t;
        return static_cast<T>(std::lround(v));  // nearest whole value
    } else {
        return from + (to - from) * t;
    }
}

// Drives one value through a getter and a setter: every property tween of
// the engine (position, scale, colour, alpha, fill, anchored position, ...) and
// Tween::To. The getter is read once, when the tween starts.
template <class T, class Get, class Set>
class ValueTweener final : public Tweener {
public:
    ValueTweener(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Start(TweenRecord& record) override {
        if (captured_) return;
        captured_ = true;
        start_ = static_cast<T>(get_());
        if (record.relative) end_ = static_cast<T>(start_ + end_);
    }
    void Apply(TweenRecord& /*record*/, float eased, int loop) override {
        set_(TweenLerp(start_, end_, static_cast<float>(loop) + eased));
    }
    bool MakeFrom(TweenRecord& record) override {
        const T now = static_cast<T>(get_());
        start_ = record.relative ? static_cast<T>(now + end_) : end_;
        end_ = now;
        captured_ = true;
        set_(start_);
        return true;
    }

private:
    Get get_;
    Set set_;
    T start_{};
    T end_;
    bool captured_ = false;
};

}  // namespace engine
