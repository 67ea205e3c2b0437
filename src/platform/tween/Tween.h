#pragma once
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTweener.h"

// Tweens are made with the functions of namespace engine::Tween, one header
// per kind of target:
// - platform/tween/TransformTweens.h: positions, rotations, scale, punch,
//   shake, jump, spiral, paths, look-at;
// - platform/tween/UiTweens.h: graphic colour and fade, image fill, anchored
//   position, size, canvas group alpha;
// - platform/tween/RenderTweens.h: material colour, fade and floats, camera
//   field of view.
// This one has plain values, sequences and the global controls.
namespace engine::Tween {

// An empty sequence to Append/Join/Insert tweens into.
engine::Sequence Sequence();

// The value type a getter yields.
template <class Get>
using ValueOf = std::decay_t<std::invoke_result_t<Get&>>;

namespace detail {
template <class Get, class Set>
TweenHandle MakeValue(const Object* target, Get&& getter, Set&& setter, ValueOf<Get> end,
                      float duration) {
    using T = ValueOf<Get>;
    static_assert(std::is_invocable_v<std::decay_t<Set>&, T>,
                  "the setter must take the getter's value");
    using Tweener = ValueTweener<T, std::decay_t<Get>, std::decay_t<Set>>;
    return TweenHandle(TweenManager::Get().CreateTweener<Tweener>(
        target, duration, std::forward<Get>(getter), std::forward<Set>(setter), end));
}
}  // namespace detail

// A plain value through a getter and a setter: int, float, Vector2/3/4 or
// Color, the type the getter returns (so `To(getFloat, setFloat, 0, 1.0f)` is
// a float tween; an int tween rounds to the nearest whole value). Bind it with
// SetTarget to the object the setter writes to, so it dies with it. The getter
// and setter live in the pooled record: together they may capture about 100
// bytes (TweenRecord::kTweenerCapacity less the values) before the tween
// allocates.
template <class Get, class Set>
TweenHandle To(Get&& getter, Set&& setter, ValueOf<Get> end, float duration) {
    return detail::MakeValue(nullptr, std::forward<Get>(getter), std::forward<Set>(setter), end,
                             duration);
}
// The same, bound to `target` from the start (how the engine's own property
// tweens are made).
template <class Get, class Set>
TweenHandle To(const Object& target, Get&& getter, Set&& setter, ValueOf<Get> end, float duration) {
    return detail::MakeValue(&target, std::forward<Get>(getter), std::forward<Set>(setter), end,
                             duration);
}

// Kill every tween bound to `target` (not sequences holding them, unless bound
// themselves); returns how many. `complete` jumps them to their end first.
int Kill(const Object& target, bool complete = false);
int KillAll(bool complete = false);
// Jumps every finite tween bound to `target` to its end; returns how many.
int Complete(const Object& target);
bool IsTweening(const Object& target);
// Live root tweens and sequences (paused ones included) / those still playing.
int ActiveCount();
int PlayingCount();

}  // namespace engine::Tween
