#pragma once

namespace Events {

// Makes EventListener and EventRaiser known by name to prefab overrides.
// Idempotent; call at start-up.
void RegisterEventComponentTypes();

}  // namespace Events
