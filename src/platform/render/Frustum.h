#pragma once
#include <array>

#include "platform/core/Math.h"

namespace engine {

// Six inward-facing planes (left, right, bottom, top, near, far) taken from a
// view-projection matrix with OpenGL clip conventions.
struct Frustum {
    // Each plane is (normal, d): a point p is inside when dot(normal, p) + d >= 0.
    std::array<Vector4, 6> planes{};

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // True when any part of the box may be inside (conservative at the corners).
    bool Intersects(const Bounds& bounds) const;
    bool Contains(Vector3 point) const;
};

}  // namespace engine
