/*
 * Produces repeatable random numbers, shapes, rotations and colours from a four-word xorshift
 * state. Seeding stretches 32 bits over that state with SplitMix64, and every later draw goes
 * through NextUInt, directly or by way of value and Range. The same seed therefore repeats the
 * same results only if the calls also come in the same order, and the rejection loops use a
 * varying number of draws. Random::Generator chooses which generator shared code draws from.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    // x advances through the reference, so successive calls with one x give different words;
    // adding before mixing also makes seed 0 usable.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Rng::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_.s0 = static_cast<std::uint32_t>(a);
    state_.s1 = static_cast<std::uint32_t>(a >> 32);
    state_.s2 = static_cast<std::uint32_t>(b);
    state_.s3 = static_cast<std::uint32_t>(b >> 32);
    if (state_ == State{}) state_.s0 = 1;  // xorshift never leaves the zero state
}

void Rng::SetState(State s) {
    // The all-zero state would yield zeros forever, so it is swapped for the default seed.
    if (s == State{}) {
        InitState(kDefaultSeed);
        return;
    }
    state_ = s;
}

std::uint32_t Rng::NextUInt() {
    // The oldest word is mixed with the newest to form the new s0, while the others move down one
    // place.
    std::uint32_t t = state_.s3;
    const std::uint32_t s = state_.s0;
    state_.s3 = state_.s2;
    state_.s2 = state_.s1;
    state_.s1 = s;
    t ^= t << 11;
    t ^= t >> 8;
    state_.s0 = t ^ s ^ (s >> 19);
    return state_.s0;
}

int Rng::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min and uses no draw.
    if (maxExclusive <= min) return min;
    // Widened first because the difference can exceed an int: INT_MIN to INT_MAX spans 2^32 - 1,
    // which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift with rejection of the biased low part (Lemire).
    std::uint64_t m = std::uint64_t{NextUInt()} * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6: a low part under 4 is redrawn so each result
        // is equally likely. It is always below span, so the outer test skips the division in most
        // cases.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            m = std::uint64_t{NextUInt()} * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Rng::value() {
    // 24 random bits map exactly onto floats; dividing by 2^24 - 1 includes 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Rng::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

// Shapes by rejection sampling: arithmetic only, so identical on every platform.
Vector3 Rng::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, which fixes the order of the draws; constructor
        // parentheses would not.
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Rng::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float sq = glm::dot(p, p);
        // Points within 0.01 of the centre are redrawn, since dividing by a tiny length would
        // magnify rounding error.
        if (sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Vector2 Rng::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quaternion Rng::rotation() {
    for (;;) {
        const float w = Range(-1.0f, 1.0f), x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f),
                    z = Range(-1.0f, 1.0f);
        const float sq = w * w + x * x + y * y + z * z;
        // With no upper limit the points fill the whole 4-cube, so directions towards its corners
        // come up more often than in rotationUniform.
        if (sq > 1e-4f) {
            const float inv = 1.0f / std::sqrt(sq);
            return MakeQuaternion(w * inv, x * inv, y * inv, z * inv);
        }
    }
}

Quaternion Rng::rotationUniform() {
    // Points uniform in the 4-ball project to points uniform on the 3-sphere,
    // which are uniformly distributed rotations.
    for (;;) {
        const float w = Range(-1.0f, 1.0f), x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f),
                    z = Range(-1.0f, 1.0f);
        const float sq = w * w + x * x + y * y + z * z;
        // The ball fills about 31% of the cube, so a call takes roughly three tries of four draws.
        if (sq <= 1.0f && sq > 1e-4f) {
            const float inv = 1.0f / std::sqrt(sq);
            return MakeQuaternion(w * inv, x * inv, y * inv, z * inv);
        }
    }
}

Color Rng::ColorHSV() { return ColorHSV(0.0f, 1.0f); }

Color Rng::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                    float valueMin, float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order as hue, saturation, value, alpha; each takes a draw
    // even when its range is a single value.
    const float h = Range(hueMin, hueMax);
    const float s = Range(saturationMin, saturationMax);
    const float v = Range(valueMin, valueMax);
    Color c = Color::HSVToRGB(h, s, v);
    c.a = Range(alphaMin, alphaMax);
    return c;
}

Rng& Random::Generator() {
    // Looked up on each call, so the generator in use changes as soon as an engine becomes current
    // or goes away.
    if (Engine* engine = Engine::TryCurrent()) return engine->random();
    // Code that runs without an engine (tools, plain unit tests) shares one.
    static Rng detached;
    return detached;
}

}  // namespace engine
