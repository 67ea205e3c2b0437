#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule along a local axis (direction 0 = x, 1 = y, 2 = z). `height` is the
// full length including both caps; a height under twice the radius gives a
// sphere. The axis scale stretches the height, the larger other scale the radius.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    ShapeKey shapeKey() const override;
    void BuildWorldShape(WorldShape& out) const override;
};

}  // namespace engine
