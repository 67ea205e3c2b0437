/*
 * Builds the capsule's world shape as a core segment (centre plus or minus halfSegment) and a
 * radius around it. Collider::worldShape compares the key and rebuilds through BuildWorldShape
 * when it changes.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

namespace engine {

Collider::ShapeKey CapsuleCollider::shapeKey() const {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0.0f, 0.0f};
}

void CapsuleCollider::BuildWorldShape(WorldShape& out) const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    // An out-of-range axis falls back to the vertical one.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vector3 localAxis = axis == 0 ? Vec3::right : (axis == 1 ? Vec3::up : Vec3::forward);
    const float radiusScale = Mathf::Max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);

    out.kind = WorldShape::Kind::Capsule;
    out.center = t.TransformPoint(center);
    out.radius = Mathf::Abs(radius) * radiusScale;
    // Half the length loses one cap: at unit scale, height 2 and radius 0.5 leave 1 - 0.5 = 0.5,
    // while height 0.8 gives -0.1, clamped to 0.
    const float half = Mathf::Max(0.0f, Mathf::Abs(height) * scale[axis] * 0.5f - out.radius);
    out.halfSegment = (t.rotation() * localAxis) * half;
    out.halfExtents = Vector3{0.0f};
}

}  // namespace engine
