#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Screen.h"  // code reading the pointer usually needs the screen size
#include "platform/input/Touch.h"

namespace engine {

// This frame's input, as sampled at the start of the frame by the current
// engine's InputSystem. The pointer (mouse, or the finger on a phone) is
// button 0; positions are pixels, origin bottom-left, y up.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // z = 0

    static int touchCount();
    // std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();                     // a key or mouse button is held
    static bool anyKeyDown();                 // a key or mouse button went down this frame
    static const std::string& inputString();  // text typed this frame
};

}  // namespace engine
