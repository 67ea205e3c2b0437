#pragma once

namespace Events::CallbackBinding {

// Makes CallbackEventDispatcher and LifecycleCallbacks known by name to
// prefab overrides. Idempotent; call at start-up.
void RegisterCallbackTypes();

}  // namespace Events::CallbackBinding
