#pragma once

namespace Ambergrid::DataBinding {

// Makes the observers, UI binders, invokers, the animator controller
// (components) and AnimatorParameterHash (asset) known by name to the asset
// loader and prefab overrides. Idempotent; call at start-up.
void RegisterBindingTypes();

}  // namespace Ambergrid::DataBinding
