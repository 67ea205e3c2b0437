/*
 * Registers the two callback behaviours under string names; prefab overrides depend on that
 * spelling, not on the C++ class names.
 */
#include "common/callbacks/CallbackTypes.h"

#include "common/callbacks/CallbackEventDispatcher.h"
#include "common/callbacks/LifecycleCallbacks.h"
#include "platform/data/Reflect.h"

namespace Events::CallbackBinding {

void RegisterCallbackTypes() {
    engine::RegisterType<CallbackEventDispatcher>("CallbackEventDispatcher");
    engine::RegisterType<LifecycleCallbacks>("LifecycleCallbacks");
}

}  // namespace Events::CallbackBinding
