#pragma once
#include "common/animation/TypedLerper.h"
#include "platform/core/Math.h"

namespace Ambergrid::Modules {

// Spherical blend of rotations; t is clamped to [0, 1].
class QuaternionLerper final : public TypedLerper<engine::Quaternion> {
public:
    engine::Quaternion Lerp(engine::Quaternion a, engine::Quaternion b, float t) const override {
        return engine::Slerp(a, b, t);
    }
};

}  // namespace Ambergrid::Modules
