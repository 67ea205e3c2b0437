/*
 * A random velocity, if asked for, is drawn once on creation and replaces the authored one;
 * scaling by frame time then keeps the spin independent of the frame rate.
 */
#include "presentation/behaviours/RotateIndefinitely.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace Ambergrid::Runtime::Utility {

void RotateIndefinitely::Awake() {
    t = &transform();
    if (randomVelocity) velocity = engine::Random::insideUnitSphere() * randomMagnitude;
}

void RotateIndefinitely::Update() {
    if (!isVisible) return;
    if (auto* own = t.Get()) own->Rotate(velocity * engine::Time::deltaTime(), space);
}

}  // namespace Ambergrid::Runtime::Utility
