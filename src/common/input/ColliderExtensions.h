#pragma once

namespace engine {
class Collider;
}

namespace Ambergrid::Runtime::Utility {

// Pointer-over-collider tests: a ray from the main camera through the pointer
// against one collider, up to 1000 units. False without a main camera.
class ColliderExtensions {
public:
    static constexpr float kMaxDistance = 1000.0f;

    // A press this frame, not over the UI, on the collider.
    static bool GetMouseDown(const engine::Collider& collider);
    // Held (no UI test) over the collider.
    static bool GetMouseHold(const engine::Collider& collider);
    static bool GetMouseOver(const engine::Collider& collider);
};

}  // namespace Ambergrid::Runtime::Utility
