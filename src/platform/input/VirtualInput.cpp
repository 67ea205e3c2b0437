/*
 * Turns scripted calls into mouse, touch, key and text events that collect in pending_ until Poll
 * appends them to the caller's frame and empties the queue. Press, Move and Release share pressed_
 * and position_, so a release goes out where the pointer last was. With touch on, a press, drag or
 * release also queues a matching finger event.
 */
#include "platform/input/VirtualInput.h"

namespace engine {

using MouseType = InputFrame::MouseEvent::Type;
using TouchType = InputFrame::TouchEvent::Type;

void VirtualInput::Poll(InputFrame& frame) {
    // The first poll reports touch support even if nobody set it; a queued setting then overrides
    // this.
    if (!announcedTouch_) {
        frame.touchSupported = touch_;
        announcedTouch_ = true;
    }
    if (pending_.touchSupported) frame.touchSupported = pending_.touchSupported;
    if (pending_.screen) frame.screen = pending_.screen;
    frame.mouse.insert(frame.mouse.end(), pending_.mouse.begin(), pending_.mouse.end());
    frame.touches.insert(frame.touches.end(), pending_.touches.begin(), pending_.touches.end());
    frame.keys.insert(frame.keys.end(), pending_.keys.begin(), pending_.keys.end());
    frame.text += pending_.text;
    pending_.Clear();
}

void VirtualInput::Press(Vector2 px) {
    // A second press without a release counts as a move, so the button never gets two Downs in a
    // row.
    if (pressed_) return Move(px);
    pressed_ = true;
    position_ = px;
    pending_.mouse.push_back({MouseType::Down, 0, px});
    if (touch_) pending_.touches.push_back({TouchType::Down, 0, px});
}

void VirtualInput::Move(Vector2 px) {
    position_ = px;
    pending_.mouse.push_back({MouseType::Move, 0, px});
    if (touch_ && pressed_) pending_.touches.push_back({TouchType::Move, 0, px});
}

void VirtualInput::Release() {
    if (!pressed_) return;
    pressed_ = false;
    pending_.mouse.push_back({MouseType::Up, 0, position_});
    if (touch_) pending_.touches.push_back({TouchType::Up, 0, position_});
}

void VirtualInput::Tap(Vector2 px) {
    Press(px);
    Release();
}

void VirtualInput::Type(std::string text) {
    pending_.text += text;
}

void VirtualInput::KeyDown(KeyCode key) {
    pending_.keys.push_back({key, true});
}

void VirtualInput::KeyUp(KeyCode key) {
    pending_.keys.push_back({key, false});
}

void VirtualInput::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void VirtualInput::SetScreen(int width, int height, float dpi) {
    pending_.screen = InputFrame::ScreenMetrics{width, height, dpi};
}

void VirtualInput::SetTouchSupported(bool supported) {
    // Must run before touch_ changes: a finger still down gets a Cancel, since Release will no
    // longer queue its Up. The mouse press stays held.
    if (pressed_ && touch_ && !supported)
        pending_.touches.push_back({TouchType::Cancel, 0, position_});
    touch_ = supported;
    pending_.touchSupported = supported;
}

}  // namespace engine
