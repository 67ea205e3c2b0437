/*
 * Answers geometric questions about a world-space shape by working on its core and adding the
 * radius separately. The support and closest-core queries leave the radius out, while bounds and
 * ClosestPoint put it back in.
 */
#include "platform/physics/WorldShape.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace engine {

Bounds WorldShape::bounds() const {
    Vector3 extents{radius};
    switch (kind) {
        case Kind::Sphere:
            break;
        case Kind::Capsule:
            extents += glm::abs(halfSegment);
            break;
        case Kind::Box:
            // Each box axis adds its absolute reach along the world axes: half extents (2, 1, 1)
            // turned 90 degrees about z reach (1, 2, 1).
            for (int i = 0; i < 3; ++i) extents += glm::abs(axes[i]) * halfExtents[i];
            break;
    }
    return {center, extents};
}

Vector3 WorldShape::CoreSupport(Vector3 direction) const {
    switch (kind) {
        case Kind::Sphere:
            return center;
        case Kind::Capsule:
            return Dot(direction, halfSegment) >= 0.0f ? center + halfSegment : center - halfSegment;
        case Kind::Box: {
            Vector3 p = center;
            for (int i = 0; i < 3; ++i) {
                p += axes[i] * (Dot(direction, axes[i]) >= 0.0f ? halfExtents[i] : -halfExtents[i]);
            }
            return p;
        }
    }
    return center;
}

Vector3 WorldShape::ClosestCorePoint(Vector3 point) const {
    switch (kind) {
        case Kind::Sphere:
            return center;
        case Kind::Capsule: {
            const float lengthSq = Dot(halfSegment, halfSegment);
            // A capsule without length acts as a sphere; the division below would otherwise be by
            // zero.
            if (lengthSq <= 0.0f) return center;
            // The projection is in units of halfSegment, so -1 and 1 are the two ends.
            const float t = Mathf::Clamp(Dot(point - center, halfSegment) / lengthSq, -1.0f, 1.0f);
            return center + halfSegment * t;
        }
        case Kind::Box: {
            Vector3 p = center;
            const Vector3 offset = point - center;
            for (int i = 0; i < 3; ++i) {
                p += axes[i] * Mathf::Clamp(Dot(offset, axes[i]), -halfExtents[i], halfExtents[i]);
            }
            return p;
        }
    }
    return center;
}

Vector3 WorldShape::ClosestPoint(Vector3 point) const {
    const Vector3 core = ClosestCorePoint(point);
    const Vector3 offset = point - core;
    const float distance = Magnitude(offset);
    // Past this test distance exceeds the radius, so the division is not by zero. With radius 1
    // and distance 4, the result lies a quarter of the way out.
    if (distance <= radius) return point;
    return core + offset * (radius / distance);
}

}  // namespace engine
