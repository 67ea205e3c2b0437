#pragma once
#include "common/animation/TypedLerper.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace Ambergrid::Modules {

// a + (b - a) * t, per component, without clamping: an interpolator that
// overshoots makes the value overshoot too. Doubles blend with t widened.
template <class T, class Scalar = float>
class LinearLerper final : public TypedLerper<T> {
public:
    T Lerp(T a, T b, float t) const override { return a + (b - a) * static_cast<Scalar>(t); }
};

using FloatLerper = LinearLerper<float>;
using DoubleLerper = LinearLerper<double, double>;
using Vector2Lerper = LinearLerper<engine::Vector2>;
using Vector3Lerper = LinearLerper<engine::Vector3>;
using ColorLerper = LinearLerper<engine::Color>;

}  // namespace Ambergrid::Modules
