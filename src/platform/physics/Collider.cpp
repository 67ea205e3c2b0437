/*
 * Ties a collider to the physics world and keeps its world-space shape up to date on demand. A
 * null world_ stands for "not registered", which guards enabling, disabling and destruction
 * against doing the work twice. Queries go through worldShape, which reuses, shifts or rebuilds
 * the cached shape depending on what changed.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Narrowphase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (world_ == nullptr) Engine::Current().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ != nullptr ? world_->BodyOf(*this) : FindRigidbody();
}

Rigidbody* Collider::FindRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // The search starts at the collider's own object, so the nearest enabled body wins over
        // one higher up.
        if (Rigidbody* body = t->gameObject().enabledRigidbody()) return body;
    }
    return nullptr;
}

const WorldShape& Collider::worldShape() const {
    const Transform& t = transform();
    const std::uint64_t version = t.version();
    const ShapeKey key = shapeKey();
    if (version == cachedVersion_ && key == cachedKey_) return cachedShape_;

    const Matrix4x4& m = t.localToWorldMatrix();
    const std::array<float, 9> linear{m[0][0], m[0][1], m[0][2], m[1][0], m[1][1],
                                      m[1][2], m[2][0], m[2][1], m[2][2]};
    // With an equal key and linear part only the translation differs, so extents and the aligned
    // flag stay valid. The sentinel version forces a full build on the first call, when the zeroed
    // cache holds no shape yet.
    if (key == cachedKey_ && linear == cachedLinear_ && cachedVersion_ != ~std::uint64_t{0}) {
        cachedShape_.center = Vector3(m * Vector4(center, 1.0f));
    } else {
        BuildWorldShape(cachedShape_);
        cachedLinear_ = linear;
        cachedKey_ = key;
        cachedExtents_ = cachedShape_.bounds().extents;
        cachedAligned_ = detail::IsAxisAlignedBox(cachedShape_);
    }
    cachedVersion_ = version;
    return cachedShape_;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 direction = Normalize(ray.direction);
    // The negated comparison also turns away a NaN distance. On failure hit is left untouched.
    if (SqrMagnitude(direction) == 0.0f || !(maxDistance >= 0.0f)) return false;
    float distance = 0.0f;
    Vector3 normal{0.0f};
    if (!detail::RaycastShape(worldShape(), ray.origin, direction, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.origin + direction * distance;
    hit.normal = normal;
    return true;
}

void Collider::ResetSweep() {
    if (world_ != nullptr) world_->ResetSweep(*this);
}

}  // namespace engine
