#pragma once
#include "platform/core/Math.h"

namespace engine {

// What a camera shows: where it stands, where it looks and how wide.
struct CameraPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // t outside 0..1 extrapolates (for overshooting eases).
    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t) {
        if (t >= 1.0f) return to;
        if (t == 0.0f) return from;
        return {LerpUnclamped(from.position, to.position, t),
                SlerpUnclamped(from.rotation, to.rotation, t),
                from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
    }
};

}  // namespace engine
