#pragma once

namespace Ambergrid::Utilities {

// Pointer tests that ignore presses landing on the UI.
class InputUtility {
public:
    // Pressed this frame and not over a UI element; false without a UI event system.
    static bool GetMouseDown();
    // Held and not over a UI element; false without a UI event system.
    static bool GetMouseHold();
    // Released this frame (no UI test).
    static bool GetMouseUp();
};

}  // namespace Ambergrid::Utilities
