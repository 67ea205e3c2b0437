#pragma once

namespace engine {

// Registers the engine layer's own asset types by name ("Sprite",
// "Texture2D"). Idempotent; the asset database calls it when it is created.
void RegisterPlatformTypes();

}  // namespace engine
