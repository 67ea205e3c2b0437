#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// A collider's shape in world space, written as a convex core grown by a
// radius: a point (sphere), a segment (capsule) or an oriented box (radius 0).
// Every pair test, sweep and query works on cores, so one distance routine
// serves all three kinds.
struct WorldShape {
    enum class Kind : std::uint8_t { Sphere, Capsule, Box };

    Kind kind = Kind::Sphere;
    Vector3 center{0.0f};       // sphere centre, capsule midpoint, box centre
    Vector3 halfSegment{0.0f};  // capsule core: center - halfSegment .. center + halfSegment
    Vector3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};  // box, orthonormal
    Vector3 halfExtents{0.0f};  // box, along axes
    float radius = 0.0f;

    Bounds bounds() const;
    // Farthest point of the core (radius excluded) along `direction`.
    Vector3 CoreSupport(Vector3 direction) const;
    // Point of the core nearest to `point`.
    Vector3 ClosestCorePoint(Vector3 point) const;
    // Nearest point of the whole shape; `point` itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    void Translate(Vector3 delta) { center += delta; }
};

}  // namespace engine
