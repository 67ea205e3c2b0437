#pragma once
#include <string>

#include "platform/input/InputSource.h"

namespace engine {

// Scripted input for tests, headless runs and the autoplay bot. Everything
// queued between two frames takes effect at the next frame's input sampling.
// The pointer acts as mouse button 0 and, while touch is supported (the
// default, like a phone), as finger 0.
class VirtualInput : public InputSource {
public:
    void Poll(InputFrame& frame) override;

    void Press(Vector2 px);
    void Move(Vector2 px);
    void Release();
    // Down at the next frame, up at the one after.
    void Tap(Vector2 px);

    void Type(std::string text);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down at the next frame, up at the one after.
    void PressKey(KeyCode key);

    void SetScreen(int width, int height, float dpi);
    void SetTouchSupported(bool supported);

    bool pressed() const { return pressed_; }
    Vector2 position() const { return position_; }

private:
    InputFrame pending_;
    Vector2 position_{0.0f, 0.0f};
    bool pressed_ = false;
    bool touch_ = true;
    bool announcedTouch_ = false;
};

}  // namespace engine
