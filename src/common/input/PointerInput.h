#pragma once
#include "platform/core/Math.h"

namespace Corvane::Input {

class PointerInputModule;

// Everybody's view of the single pointer (mouse button 0 or the first touch)
// for this frame, as sampled by the PointerInputModule before any FixedUpdate,
// Start or Update of the frame. Positions are pixels, origin bottom-left.
class PointerInput {
public:
    // Obtains the pointer module, creating it when absent. The boot calls it
    // once at start-up so that the first frame is already sampled; the
    // accessors below call it on their first use as well.
    static void Initialize();

    // Where the last press happened.
    static engine::Vector3 MouseDownPosition();
    // The pointer in the previous frame (the press position in a press frame).
    static engine::Vector3 MousePreviousPosition();
    // Kept for callers; nothing writes it, so it stays zero.
    static engine::Vector3 MouseDelta();
    static bool MouseDown();
    static bool MouseUp();
    static bool MouseHold();
    // A swipe may still be reported for the current press.
    static bool CanSwipe();

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // The engine's pointer position now (not this frame's sample).
    static engine::Vector3 mousePosition();

    // The button number is ignored: there is one pointer.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);

    // The movement since the previous frame along `axis` (not normalised),
    // scaled by sensitivity / screen width; 0 unless held.
    static float GetDrag(engine::Vector3 axis, float sensitivity);
    // The same from a given anchor (library use).
    static float GetDrag(engine::Vector3 anchor, engine::Vector3 axis, float sensitivity);
    // -1, 0 or 1: the movement since the press along `axis`, scaled as in
    // GetDrag, once it reaches a whole unit. With requireRelease a press
    // reports at most one swipe.
    static int GetSwipe(engine::Vector3 axis, float sensitivity, bool requireRelease);
    static int GetSwipe(float sensitivity, bool requireRelease);

private:
    friend class PointerInputModule;
    struct State {
        engine::Vector3 mouseDownPosition{0.0f};
        engine::Vector3 mousePreviousPosition{0.0f};
        engine::Vector3 mouseDelta{0.0f};
        bool mouseDown = false;
        bool mouseUp = false;
        bool mouseHold = false;
        bool canSwipe = false;
        bool initialized = false;
    };
    // The sampled state; the first use in each engine obtains the module.
    static State& Sampled();
    static State& Raw();
};

}  // namespace Corvane::Input
