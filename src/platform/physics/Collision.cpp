/*
 * Reaches the other side's transform through its collider, or gives null without one.
 */
#include "platform/physics/Collision.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace engine {

Transform* Collision::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

}  // namespace engine
