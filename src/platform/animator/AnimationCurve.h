#pragma once
#include <utility>
#include <vector>

#include "platform/data/Reflect.h"

namespace engine {

// An authored curve of keys with tangents (cubic Hermite between keys),
// held flat before the first key and after the last. Designers shape the
// progress of the UI animations with it.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        bool operator==(const Key&) const = default;

        BILLFOLD_REFLECT(Key, time, value, inTangent, outTangent)
    };

    // A straight line from (0, 0) to (1, 1).
    AnimationCurve() : AnimationCurve(Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}
    explicit AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {}

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow out, slow in.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // Keys sorted by time; an empty curve evaluates to 0.
    float Evaluate(float time) const;

    std::vector<Key> keys;

    bool operator==(const AnimationCurve&) const = default;

    BILLFOLD_REFLECT(AnimationCurve, keys)
};

}  // namespace engine
