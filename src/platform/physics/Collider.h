#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

// Base of the box, sphere and capsule colliders. An enabled collider on an
// active object takes part in the physics world: contacts in the fixed step
// and every query. Its world shape follows the transform (position, rotation,
// lossy scale) as it is at the moment of the test.
class Collider : public Behaviour {
public:
    ~Collider() override;

    Vector3 center{0.0f};  // local offset of the shape
    bool isTrigger = false;

    // The first enabled Rigidbody on this object or a parent (remembered by the
    // physics world until bodies or the hierarchy change).
    Rigidbody* attachedRigidbody() const;
    // The shape where the transform stands now.
    const WorldShape& worldShape() const;
    Bounds bounds() const { return {worldShape().center, cachedExtents_}; }
    Vector3 ClosestPoint(Vector3 position) const { return worldShape().ClosestPoint(position); }
    // A ray test against this collider alone (also when it is disabled).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The next fixed step starts this collider's sweep where it stands now, so
    // a teleport does not report the triggers between the old and new place.
    void ResetSweep();

    // Registration with the physics world; final so shapes cannot skip it.
    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;

    // The parameters the world shape depends on, besides the transform.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey shapeKey() const = 0;
    // Every shape is centred on the transformed `center`.
    virtual void BuildWorldShape(WorldShape& out) const = 0;

private:
    friend class PhysicsWorld;
    Rigidbody* FindRigidbody() const;  // the walk up the parents

    PhysicsWorld* world_ = nullptr;
    std::int32_t slot_ = -1;
    // A collider carried along by its parents (a bill in a running hand) only
    // moves: while the world matrix keeps its rotation and scale part, the
    // shape is moved rather than built again.
    mutable WorldShape cachedShape_;
    mutable ShapeKey cachedKey_{};
    mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
    mutable std::array<float, 9> cachedLinear_{};
    mutable Vector3 cachedExtents_{0.0f};
    mutable bool cachedAligned_ = false;  // an axis-aligned box
};

}  // namespace engine
