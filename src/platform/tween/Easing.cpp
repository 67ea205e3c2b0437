/*
 * Computes the easing curves and keeps them in a table of function pointers and names indexed by
 * Ease. Lookup and Name both go through At, which turns an enum value into a table entry. The
 * curves take progress t and do not clamp it, and several miss 0 or 1 slightly at the ends.
 * Easing::Evaluate makes up for that by pinning the ends, so it passes them only values strictly
 * between 0 and 1.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Repeated multiplication; n = 0 gives 1.
float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
template <int N>
float InPow(float t, const EaseParams&) {
    return Power(t, N);
}
template <int N>
float OutPow(float t, const EaseParams&) {
    // The In curve turned half a circle: for N = 3 and t = 0.5 it gives 1 - 0.125 = 0.875.
    return 1.0f - Power(1.0f - t, N);
}
template <int N>
float InOutPow(float t, const EaseParams&) {
    // The factor 2^(N-1) makes the halves meet at 0.5. For N = 2, t = 0.25 gives 2 * 0.0625 =
    // 0.125.
    if (t < 0.5f) return Power(2.0f, N - 1) * Power(t, N);
    return 1.0f - Power(2.0f - 2.0f * t, N) * 0.5f;
}

float LinearCurve(float t, const EaseParams&) {
    return t;
}

float InSine(float t, const EaseParams&) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float OutSine(float t, const EaseParams&) {
    return std::sin(t * kPi * 0.5f);
}
float InOutSine(float t, const EaseParams&) {
    return 0.5f * (1.0f - std::cos(kPi * t));
}

float InExpo(float t, const EaseParams&) {
    // At t = 0 this is 2^-10, about 0.001 rather than 0, so a direct caller of the curve sees a
    // small step.
    return std::exp2(10.0f * t - 10.0f);
}
float OutExpo(float t, const EaseParams&) {
    return 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(float t, const EaseParams&) {
    if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
}

float InCirc(float t, const EaseParams&) {
    // Needs t within -1 to 1; beyond that the root of a negative number gives NaN.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t, const EaseParams&) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t, const EaseParams&) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
    const float v = u - 2.0f;
    return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
}

float InBack(float t, const EaseParams& p) {
    const float s = p.overshoot;
    // Negative while t < s / (s + 1), about 0.63 for the default overshoot; s = 0 leaves plain t
    // cubed.
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, const EaseParams& p) {
    const float s = p.overshoot;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}
float InOutBack(float t, const EaseParams& p) {
    // The usual widening of the overshoot so each half swings as far as In/Out do.
    const float s = p.overshoot * 1.525f;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
    // Runs from -1 to 0 over the second half, so the curve settles on 1 when v reaches 0.
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
}

// Elastic curves decay as 2^(-10t) with a sine whose phase shift makes the
// curve start (or end) on the axis for the chosen amplitude.
struct ElasticShape {
    float amplitude;
    float period;
    float shift;
};
ElasticShape Shape(const EaseParams& p, float defaultPeriod) {
    const float period = p.period > 0.0f ? p.period : defaultPeriod;
    // With amplitude 1, asin(1) is a quarter turn, hence period / 4. Taking this branch for
    // smaller amplitudes also keeps the asin argument below at 1 or less. Amplitude 2 and period
    // 0.3 give a shift of 0.3 / 12 = 0.025.
    if (p.amplitude <= 1.0f) return {1.0f, period, period / 4.0f};
    return {p.amplitude, period, period / (2.0f * kPi) * std::asin(1.0f / p.amplitude)};
}
float InElastic(float t, const EaseParams& p) {
    const ElasticShape e = Shape(p, 0.3f);
    const float u = t - 1.0f;
    return -(e.amplitude * std::exp2(10.0f * u) * std::sin((u - e.shift) * 2.0f * kPi / e.period));
}
float OutElastic(float t, const EaseParams& p) {
    const ElasticShape e = Shape(p, 0.3f);
    return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.shift) * 2.0f * kPi / e.period) +
           1.0f;
}
float InOutElastic(float t, const EaseParams& p) {
    const ElasticShape e = Shape(p, 0.45f);
    const float u = 2.0f * t - 1.0f;
    // At the midpoint u = 0 the wave is -1 / amplitude, so both branches below give 0.5 and the
    // curve has no jump.
    const float wave = std::sin((u - e.shift) * 2.0f * kPi / e.period);
    if (u < 0.0f) return -0.5f * e.amplitude * std::exp2(10.0f * u) * wave;
    return 0.5f * e.amplitude * std::exp2(-10.0f * u) * wave + 1.0f;
}

float OutBounce(float t, const EaseParams&) {
    // n is d squared, so the first parabola reaches exactly 1 at t = 1 / d. Each later arc is
    // centred by its subtraction and lifted by its constant so that it starts at 1 again: at t = 1
    // / d the second has t = -0.5 / d, giving 0.25 + 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t, const EaseParams& p) {
    return 1.0f - OutBounce(1.0f - t, p);
}
float InOutBounce(float t, const EaseParams& p) {
    // Each half runs a whole bounce at double speed and half height: t = 0.25 uses OutBounce(0.5)
    // = 0.765625 and gives about 0.117.
    if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t, p));
    return 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f, p));
}

struct Entry {
    Easing::Function function;
    const char* name;
};

// Indexed by Ease; the static_assert below keeps it in step with the enum.
// clang-format off
constexpr Entry kTable[] = {
    {&LinearCurve, "Linear"},
    {&InSine, "InSine"}, {&OutSine, "OutSine"}, {&InOutSine, "InOutSine"},
    {&InPow<2>, "InQuad"}, {&OutPow<2>, "OutQuad"}, {&InOutPow<2>, "InOutQuad"},
    {&InPow<3>, "InCubic"}, {&OutPow<3>, "OutCubic"}, {&InOutPow<3>, "InOutCubic"},
    {&InPow<4>, "InQuart"}, {&OutPow<4>, "OutQuart"}, {&InOutPow<4>, "InOutQuart"},
    {&InPow<5>, "InQuint"}, {&OutPow<5>, "OutQuint"}, {&InOutPow<5>, "InOutQuint"},
    {&InExpo, "InExpo"}, {&OutExpo, "OutExpo"}, {&InOutExpo, "InOutExpo"},
    {&InCirc, "InCirc"}, {&OutCirc, "OutCirc"}, {&InOutCirc, "InOutCirc"},
    {&InBack, "InBack"}, {&OutBack, "OutBack"}, {&InOutBack, "InOutBack"},
    {&InElastic, "InElastic"}, {&OutElastic, "OutElastic"}, {&InOutElastic, "InOutElastic"},
    {&InBounce, "InBounce"}, {&OutBounce, "OutBounce"}, {&InOutBounce, "InOutBounce"},
};
// clang-format on
static_assert(std::size(kTable) == static_cast<std::size_t>(Easing::kCount));

// An enum value past the end of the table falls back to entry 0, Linear, instead of reading out of
// bounds.
const Entry& At(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return kTable[i < std::size(kTable) ? i : 0];
}

}  // namespace

Easing::Function Easing::Lookup(Ease ease) {
    return At(ease).function;
}

const char* Easing::Name(Ease ease) {
    return At(ease).name;
}

}  // namespace engine
