#pragma once

namespace Pooling {

// Makes TemplateContainer (asset) and Pooler (component) known by name to the
// asset loader and prefab overrides. Idempotent; call at start-up.
void RegisterPoolingTypes();

}  // namespace Pooling
