#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualInput.h"

namespace engine {

// Samples the input source once per frame, before anything else runs, and
// keeps this frame's state for Input and Screen. Down and up flags hold for
// exactly one frame: when a source delivers both for the same button, key or
// finger in one frame, the later events wait for the next frame, so a quick
// tap is still seen going down and then up.
class InputSystem : public EngineSystem {
public:
    static constexpr int kMouseButtons = 5;

    InputSystem();
    ~InputSystem() override;

    void BeginFrame() override;
    int phaseOrder() const override { return -1000; }

    // Not owned; null returns to the built-in VirtualInput.
    void SetSource(InputSource* source);
    InputSource& source() const { return *source_; }
    VirtualInput& virtualInput() { return *virtual_; }

    bool mouseButton(int button) const { return Valid(button) && mouse_[button].held; }
    bool mouseButtonDown(int button) const { return Valid(button) && mouse_[button].down; }
    bool mouseButtonUp(int button) const { return Valid(button) && mouse_[button].up; }
    Vector2 mousePosition() const { return mousePosition_; }
    // Where this frame's press of the button happened: a press and a move can
    // arrive in one frame, and the position above is then where it moved to.
    // The pointer's position when the button did not go down this frame.
    Vector2 mousePressPosition(int button) const {
        return mouseButtonDown(button) ? pressPositions_[static_cast<std::size_t>(button)] : mousePosition_;
    }

    // With multi-touch off only the first finger is reported.
    const std::vector<Touch>& touches() const {
        return multiTouch_ || touches_.size() <= 1 ? touches_ : firstTouch_;
    }
    bool touchSupported() const { return touchSupported_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    bool key(KeyCode k) const { return KeyState(k).held; }
    bool keyDown(KeyCode k) const { return KeyState(k).down; }
    bool keyUp(KeyCode k) const { return KeyState(k).up; }
    bool anyKey() const;
    bool anyKeyDown() const;
    const std::string& text() const { return text_; }

    const InputFrame::ScreenMetrics& screen() const { return screen_; }

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed() const { return down || up; }
    };
    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    const Button& KeyState(KeyCode k) const;

    void ApplyMouse(const std::vector<InputFrame::MouseEvent>& events);
    void ApplyTouches(const std::vector<InputFrame::TouchEvent>& events);
    void ApplyKeys(const std::vector<InputFrame::KeyEvent>& events);

    std::unique_ptr<VirtualInput> virtual_;
    InputSource* source_;
    InputFrame incoming_;
    InputFrame carried_;  // events held back for the next frame
    InputFrame frame_;    // this frame's events, kept for their lists

    std::array<Button, kMouseButtons> mouse_{};
    Vector2 mousePosition_{0.0f, 0.0f};
    std::array<Vector2, kMouseButtons> pressPositions_{};
    std::vector<Touch> touches_;
    std::vector<Touch> firstTouch_;
    std::array<Button, kKeyCodeCount> keys_{};
    std::string text_;
    InputFrame::ScreenMetrics screen_;
    bool touchSupported_ = false;
    bool multiTouch_ = true;
};

}  // namespace engine
