#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>

namespace engine {

// Scalar maths in float. Integer overloads of Abs/Min/Max/Clamp are templates so
// mixed calls such as Max(0, someFloat) resolve to the float version.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest normal float: denormals may be flushed to zero on phones.
    static constexpr float Epsilon = std::numeric_limits<float>::min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    template <std::integral T>
    static constexpr T Abs(T v) { return v < 0 ? static_cast<T>(-v) : v; }
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <std::integral T>
    static constexpr T Min(T a, T b) { return a < b ? a : b; }
    template <std::integral T>
    static constexpr T Max(T a, T b) { return a > b ? a : b; }
    static float Min(std::initializer_list<float> values);  // empty list gives 0
    static float Max(std::initializer_list<float> values);

    static constexpr float Clamp(float v, float min, float max) {
        return v < min ? min : (v > max ? max : v);
    }
    template <std::integral T>
    static constexpr T Clamp(T v, T min, T max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp along the shorter way round the circle (degrees).
    static float LerpAngle(float a, float b, float t);
    // Shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // t - floor(t / length) * length, in [0, length].
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target; never overshoots it.
    // deltaTime <= 0 leaves current and velocity unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    // The same over this frame's Time::deltaTime(), as game code usually wants.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed);

    static bool Approximately(float a, float b);

    // Round-half-to-even; out-of-range values saturate and NaN gives 0.
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);
    static float Round(float f);

    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static bool IsPowerOfTwo(int value);
    // Powers of two for value >= 1; 0 for value <= 0; capped at 2^30.
    static int ClosestPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);

    // sRGB transfer curve.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
};

}  // namespace engine
