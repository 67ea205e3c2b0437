/*
 * Builds the curves that reshape an animation's linear progress. Each fixed curve is a plain
 * function wrapped once, in a function-local static, and later calls share that object. The two
 * power curves capture their exponent, so each call makes a new function object.
 */
#include "common/animation/Interpolator.h"

#include <cmath>

namespace Ambergrid::Modules {

namespace {

std::shared_ptr<const Interpolator::Function> Shared(float (*f)(float)) {
    return std::make_shared<const Interpolator::Function>(f);
}

float LinearCurve(float t) {
    return t;
}

// Half a cosine period, moved by pi so that t = 0 gives 0 and t = 1 gives 1.
float SmoothCosCurve(float t) {
    constexpr float kPi = 3.1415927f;
    return 0.5f + 0.5f * std::cos((t + 1.0f) * kPi);
}

float SmoothCurve(float t) {
    const double d = t;
    return static_cast<float>(3.0 * d * d - 2.0 * d * d * d);
}

// Four parabolic arcs that meet near 1, where a is the low point of an arc and b its position on
// the scaled time. At t = 0.5 the second arc applies: u is about 0.0141 and the result about
// 0.702.
float BounceCurve(float t) {
    float a = 0.95f;
    float b = 1.0435f;
    if (t < 0.31489f) {
        a = 0.0f;
        b = 0.0f;
    } else if (t < 0.6599f) {
        a = 0.7f;
        b = 0.54719f;
    } else if (t < 0.85908f) {
        a = 0.9f;
        b = 0.8526f;
    }
    const float u = t * 1.1226f - b;
    return a + 8.0f * u * u;
}

float HesitateCurve(float t) {
    return static_cast<float>((std::pow(2.0 * t - 1.0, 3.0) + 1.0) * 0.5);
}

}  // namespace

Interpolator::Interpolator() : Interpolator(Linear()) {}

Interpolator Interpolator::Linear() {
    static const auto f = Shared(&LinearCurve);
    return Interpolator(f);
}

// An f of 0.5 leaves progress linear; 1 squares it, so 0.5 becomes 0.25.
Interpolator Interpolator::Accelerate(float f) {
    const float power = 2.0f * f;
    return Interpolator(Function([power](float t) { return std::pow(t, power); }));
}

Interpolator Interpolator::Decelerate(float f) {
    const float power = 2.0f * f;
    return Interpolator(Function([power](float t) { return 1.0f - std::pow(1.0f - t, power); }));
}

Interpolator Interpolator::SmoothCos() {
    static const auto f = Shared(&SmoothCosCurve);
    return Interpolator(f);
}

Interpolator Interpolator::Smooth() {
    static const auto f = Shared(&SmoothCurve);
    return Interpolator(f);
}

Interpolator Interpolator::Bounce() {
    static const auto f = Shared(&BounceCurve);
    return Interpolator(f);
}

Interpolator Interpolator::Hesitate() {
    static const auto f = Shared(&HesitateCurve);
    return Interpolator(f);
}

}  // namespace Ambergrid::Modules
