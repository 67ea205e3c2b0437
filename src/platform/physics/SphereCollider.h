#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A sphere; the radius grows with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    ShapeKey shapeKey() const override;
    void BuildWorldShape(WorldShape& out) const override;
};

}  // namespace engine
