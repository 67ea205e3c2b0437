/*
 * Turns a sphere collider's local centre and radius into a world-space sphere.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

namespace engine {

Collider::ShapeKey SphereCollider::shapeKey() const {
    return {center.x, center.y, center.z, radius, 0.0f, 0.0f, 0.0f, 0.0f};
}

void SphereCollider::BuildWorldShape(WorldShape& out) const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    out.kind = WorldShape::Kind::Sphere;
    out.center = t.TransformPoint(center);
    // Uneven scale still gives a sphere: radius 0.5 under scale (1, -3, 2) becomes 0.5 * 3 = 1.5.
    out.radius = Mathf::Abs(radius) * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
    out.halfSegment = Vector3{0.0f};
    out.halfExtents = Vector3{0.0f};
}

}  // namespace engine
