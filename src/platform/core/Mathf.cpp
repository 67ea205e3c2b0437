/*
 * Does the float maths behind angle wrapping, easing, spring smoothing, rounding, powers of two
 * and sRGB conversion. The angle functions rest on Repeat, which DeltaAngle turns into a shortest
 * signed turn that the others add to the current angle. Conversions to int round first and
 * saturate second. No state is kept here: the caller holds SmoothDamp's velocity between calls,
 * and the two short SmoothDamp overloads read their step from Time.
 */
#include "platform/core/Mathf.h"

#include "platform/core/Time.h"

#include <climits>

namespace engine {

namespace {

// Float to int without the undefined behaviour of an out-of-range cast.
int SaturateToInt(float f) {
    // NaN fails both comparisons below, so it has to leave first. The bounds are 2^31 because
    // INT_MAX has no exact float; the next float down, 2147483520, still fits an int.
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    return std::min(values);
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    return std::max(values);
}

float Mathf::Repeat(float t, float length) {
    // floor, unlike fmod, keeps negative input in range: Repeat(-30, 360) gives -30 + 360 = 330.
    // The clamp catches rounding that lands just outside.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 is over the half turn and becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as written, not the equivalent angle nearest current: 350 towards 10 gives 10
    // with a step of 30, but 355 with a step of 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // A zero step would divide by zero below; nothing moves in no time.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Capping the distance caps the speed, so the spring chases this nearer point; originalTo
    // keeps the real goal for the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Landing past the target: stop on it.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance scales with the larger input, about 0.001 at 1000; the Epsilon term keeps it
    // above zero when both are 0.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float f) {
    // x - floor(x) is exact in floating point, so the half test is exact too.
    const float lower = std::floor(f);
    const float frac = f - lower;
    if (frac < 0.5f) return lower;
    if (frac > 0.5f) return lower + 1.0f;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }
int Mathf::RoundToInt(float f) { return SaturateToInt(Round(f)); }

bool Mathf::IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // 2^30 is the largest power of two an int holds; without this cap the loop would shift into
    // the sign bit.
    if (value > (1 << 30)) return 1 << 30;
    int p = 1;
    while (p < value) p <<= 1;
    return p;
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    if (next <= 1 || next == value) return next;
    const int prev = next >> 1;
    // A tie goes up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4.
    return (next - value) <= (value - prev) ? next : prev;
}

float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace engine
