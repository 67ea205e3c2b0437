#pragma once

#include <span>

#include "platform/Prelude.h"
#include "platform/tween/TweenHandle.h"

// A banknote prop flying between stacks, safe and items. Props are reused:
// a free one (`available`) is taken, flown, and frees itself on arrival.
class ArcadeIdleMoney : public Behaviour {
public:
    static constexpr int kPathResolution = 10;
    static constexpr float kArrivalIntensity = 0.45f;
    static constexpr float kArrivalSharpness = 0.3f;

    bool available = true;

    // Flies along `path` (world points, a Catmull-Rom curve from where the
    // prop stands) in moveTime seconds after delay seconds, then hides.
    void MoveMoney(std::span<const Vector3> path, float moveTime, float delay);

private:
    // A prop sent off again mid-flight follows only its new path.
    engine::TweenHandle flight_;
};
