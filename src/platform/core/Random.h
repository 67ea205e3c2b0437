#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace engine {

// xorshift128 seeded through splitmix64: the same seed gives the same sequence
// on every platform (only integer arithmetic, IEEE sqrt and exact float scaling;
// no std distributions, whose output differs between standard libraries).
class Rng {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    static constexpr std::uint32_t kDefaultSeed = 0x2545F491u;

    explicit Rng(std::uint32_t seed = kDefaultSeed) { InitState(seed); }

    void InitState(std::uint32_t seed);
    State GetState() const { return state_; }
    void SetState(State s);  // an all-zero state is replaced by the default seed's

    std::uint32_t NextUInt();
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    float value();  // [0, 1], both ends included

    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    Quaternion rotation();         // random unit quaternion, not uniformly distributed
    Quaternion rotationUniform();  // uniform over all rotations
    Color ColorHSV();              // full hue/saturation/value range, alpha 1
    Color ColorHSV(float hueMin, float hueMax, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                   float alphaMin = 1.0f, float alphaMax = 1.0f);

private:
    State state_;
};

// The engine-wide generator. Tests and --seed call InitState; the engine seeds it at boot.
class Random {
public:
    using State = Rng::State;

    static void InitState(std::uint32_t seed) { Generator().InitState(seed); }
    static State GetState() { return Generator().GetState(); }
    static void SetState(State s) { Generator().SetState(s); }

    static int Range(int min, int maxExclusive) { return Generator().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return Generator().Range(min, maxInclusive); }
    static float value() { return Generator().value(); }
    static Vector3 insideUnitSphere() { return Generator().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Generator().onUnitSphere(); }
    static Vector2 insideUnitCircle() { return Generator().insideUnitCircle(); }
    static Quaternion rotation() { return Generator().rotation(); }
    static Quaternion rotationUniform() { return Generator().rotationUniform(); }
    static Color ColorHSV() { return Generator().ColorHSV(); }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return Generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin,
                                    valueMax, alphaMin, alphaMax);
    }

    // The shared stream itself, for code that takes an Rng&.
    static Rng& Generator();
};

}  // namespace engine
