/*
 * Copies the template and, when a lifetime is set, schedules the copy's destruction right away, so
 * the caller has no timer to keep.
 */
#include "presentation/behaviours/Instantiator.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Ambergrid::Runtime::Utility {

void Instantiator::Awake() {
    if (onAwake) Instantiate();
}

engine::GameObject* Instantiator::Instantiate() {
    // A missing template is logged with this object's name and gives null, so callers must check
    // the result.
    if (templateObject == nullptr) {
        engine::Debug::LogWarning("Instantiator on " + name() + " has no template object");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*templateObject);
    if (copy != nullptr && destroyAfter > 0.0f) engine::Object::Destroy(copy, destroyAfter);
    return copy;
}

}  // namespace Ambergrid::Runtime::Utility
