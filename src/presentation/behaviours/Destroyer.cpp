/*
 * Both entry points skip a null target; the one on creation also needs onAwake and treats a
 * negative delay as 0.
 */
#include "presentation/behaviours/Destroyer.h"

namespace Ambergrid::Runtime::Utility {

void Destroyer::Awake() {
    if (!onAwake) return;
    if (auto* target = objectToDestroy.Get())
        engine::Object::Destroy(target, delay > 0.0f ? delay : 0.0f);
}

void Destroyer::Destroy() {
    if (auto* target = objectToDestroy.Get()) engine::Object::Destroy(target, delay);
}

}  // namespace Ambergrid::Runtime::Utility
