#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// An oriented box; `size` is scaled by the transform's lossy scale.
class BoxCollider : public Collider {
public:
    Vector3 size{1.0f};

protected:
    ShapeKey shapeKey() const override;
    void BuildWorldShape(WorldShape& out) const override;
};

}  // namespace engine
