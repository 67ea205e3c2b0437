/*
 * Describes a box by its local centre and size, and turns it into a world box whose axes carry
 * only the rotation, while scale goes into the half extents.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

namespace engine {

Collider::ShapeKey BoxCollider::shapeKey() const {
    return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f, 0.0f};
}

void BoxCollider::BuildWorldShape(WorldShape& out) const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    out.kind = WorldShape::Kind::Box;
    out.center = t.TransformPoint(center);
    out.axes[0] = rotation * Vec3::right;
    out.axes[1] = rotation * Vec3::up;
    out.axes[2] = rotation * Vec3::forward;
    // abs keeps the extents non-negative under mirroring: size 2 at scale -3 gives 3.
    out.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    out.halfSegment = Vector3{0.0f};
    out.radius = 0.0f;
}

}  // namespace engine
