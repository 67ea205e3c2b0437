/*
 * Turns raw events from an input source into per-frame state for mouse buttons, touches and keys.
 * BeginFrame resets the last frame's edges, joins held-back events with newly polled ones and
 * passes them to the three Apply methods. A button, key or finger shows at most one press or
 * release per frame: an event that would hide an earlier one goes into carried_ and is replayed
 * next frame. A click that starts and ends between two polls is therefore still seen as down, then
 * up.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace engine {

using MouseType = InputFrame::MouseEvent::Type;
using TouchType = InputFrame::TouchEvent::Type;

// Starting on the built-in virtual input means BeginFrame has a source to poll before SetSource is
// called.
InputSystem::InputSystem() : virtual_(std::make_unique<VirtualInput>()), source_(virtual_.get()) {}

InputSystem::~InputSystem() = default;

// Null goes back to the virtual input. The pointer is only stored, so the source must stay alive
// until another one is set.
void InputSystem::SetSource(InputSource* source) {
    source_ = source != nullptr ? source : virtual_.get();
}

// Code 0 and codes outside the table get a shared default Button instead of an out-of-range read.
const InputSystem::Button& InputSystem::KeyState(KeyCode k) const {
    static const Button kNone;
    const int index = static_cast<int>(k);
    return index > 0 && index < kKeyCodeCount ? keys_[static_cast<std::size_t>(index)] : kNone;
}

bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.held; }) ||
           std::any_of(mouse_.begin(), mouse_.end(), [](const Button& b) { return b.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.down; }) ||
           std::any_of(mouse_.begin(), mouse_.end(), [](const Button& b) { return b.down; });
}

void InputSystem::BeginFrame() {
    // Only the edges last one frame; held stays until an opposite event arrives.
    for (Button& b : mouse_) b.down = b.up = false;
    for (Button& b : keys_) b.down = b.up = false;
    // Ended touches have been visible for one frame. They must go before new events are applied,
    // or a finger put down again would still find its old entry.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2::zero;
    }
    text_.clear();

    // Held-back events come first, then what the source gathered since. The
    // frame's lists are kept and swapped with the held-back ones, so a frame
    // with pointer events allocates nothing once they have grown.
    InputFrame& frame = frame_;
    // Clearing first means the swap leaves carried_ empty. The Apply methods add to carried_ while
    // they loop over this frame's lists, so the two must be separate.
    frame.Clear();
    std::swap(frame, carried_);
    incoming_.Clear();
    source_->Poll(incoming_);
    frame.mouse.insert(frame.mouse.end(), incoming_.mouse.begin(), incoming_.mouse.end());
    frame.touches.insert(frame.touches.end(), incoming_.touches.begin(), incoming_.touches.end());
    frame.keys.insert(frame.keys.end(), incoming_.keys.begin(), incoming_.keys.end());
    // Screen and touch support are kept from the last report, as a source sets them only on a
    // change. Text is taken whole and is not held back.
    if (incoming_.screen) screen_ = *incoming_.screen;
    if (incoming_.touchSupported) touchSupported_ = *incoming_.touchSupported;
    text_ = std::move(incoming_.text);

    ApplyMouse(frame.mouse);
    ApplyTouches(frame.touches);
    ApplyKeys(frame.keys);
    // Holds the touch that has been down longest, or nothing; it is copied after the events so
    // that it has this frame's phase and position.
    firstTouch_.assign(touches_.begin(),
                       touches_.begin() + std::min<std::size_t>(touches_.size(), 1));
}

// With down, move, up in one poll, the down and move apply now and the up waits. Moves after that
// up wait too, so each button event is applied at the position where it happened.
void InputSystem::ApplyMouse(const std::vector<InputFrame::MouseEvent>& events) {
    bool holding = false;  // once one event waits, later ones wait too, keeping their order
    for (const auto& e : events) {
        if (!holding && e.type != MouseType::Move) {
            // Checked before the button indexes mouse_; an unknown button is dropped.
            if (!Valid(e.button)) continue;
            holding = mouse_[e.button].changed();
        }
        if (holding) {
            carried_.mouse.push_back(e);
            continue;
        }
        mousePosition_ = e.position;
        if (e.type == MouseType::Move) continue;
        Button& b = mouse_[e.button];
        const bool down = e.type == MouseType::Down;
        if (b.held == down) continue;  // a repeated down or a stray up
        b.held = down;
        (down ? b.down : b.up) = true;
        // Moves leave this alone, so it keeps where the button's latest press began.
        if (down) pressPositions_[static_cast<std::size_t>(e.button)] = e.position;
    }
}

// Events are held per finger, so one finger's quick tap does not delay the others.
void InputSystem::ApplyTouches(const std::vector<InputFrame::TouchEvent>& events) {
    std::vector<int> waiting;  // fingers whose later events wait for the next frame
    for (const auto& e : events) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        // A finger waits once it has an event waiting, once its touch has ended, or when it would
        // end in the frame it began. Up then down in one poll thus gives Ended now and Began next
        // frame.
        const bool hold = std::find(waiting.begin(), waiting.end(), e.fingerId) != waiting.end() ||
                          (it != touches_.end() &&
                           (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled ||
                            (it->phase == TouchPhase::Began &&
                             (e.type == TouchType::Up || e.type == TouchType::Cancel))));
        if (hold) {
            if (std::find(waiting.begin(), waiting.end(), e.fingerId) == waiting.end())
                waiting.push_back(e.fingerId);
            carried_.touches.push_back(e);
            continue;
        }
        switch (e.type) {
            case TouchType::Down:
                if (it == touches_.end())
                    touches_.push_back(
                        Touch{e.fingerId, e.position, Vec2::zero, TouchPhase::Began});
                break;
            case TouchType::Move:
                if (it == touches_.end()) break;
                // A touch that began this frame stays Began with a zero delta and only its
                // position follows. For older touches the steps add up: x going 10, 14, 19 gives a
                // delta of 9.
                if (it->phase != TouchPhase::Began && e.position != it->position) {
                    it->phase = TouchPhase::Moved;
                    it->deltaPosition += e.position - it->position;
                }
                it->position = e.position;
                break;
            case TouchType::Up:
            case TouchType::Cancel:
                if (it == touches_.end()) break;
                if (it->phase != TouchPhase::Began) it->deltaPosition += e.position - it->position;
                it->position = e.position;
                it->phase = e.type == TouchType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
        }
    }
}

// Keys wait one by one: with A down, A up, B down in one poll, A's up waits while B's down applies
// now. Down, up, down of one key is spread over three frames.
void InputSystem::ApplyKeys(const std::vector<InputFrame::KeyEvent>& events) {
    std::array<bool, kKeyCodeCount> waiting{};
    for (const auto& e : events) {
        const int index = static_cast<int>(e.key);
        // Leaves out code 0 and anything that would index past keys_.
        if (index <= 0 || index >= kKeyCodeCount) continue;
        const auto slot = static_cast<std::size_t>(index);
        Button& b = keys_[slot];
        if (waiting[slot] || b.changed()) {
            waiting[slot] = true;
            carried_.keys.push_back(e);
            continue;
        }
        if (b.held == e.down) continue;  // auto-repeat downs, stray ups
        b.held = e.down;
        (e.down ? b.down : b.up) = true;
    }
}

}  // namespace engine
