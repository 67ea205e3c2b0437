/*
 * Looks up the hit collider's transform and body on demand, giving null when there is no collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
