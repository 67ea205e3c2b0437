/*
 * Queues SDL input events between frames and hands them to the engine in one batch. HandleEvent
 * translates each event and appends it to pending_, or sends pointer events to the capture while
 * one is active; Poll then moves pending_ into the frame and empties it. Positions are converted
 * when the event arrives, so the mapping has to be current before events are handled. Held keys,
 * held buttons and finger slots are remembered so that a lost focus or a starting capture can end
 * presses the game has already seen.
 */
#include "app/window/SdlInputSource.h"

#include <algorithm>

#include <SDL.h>

namespace engine::frontend {

namespace {

// The three range checks rely on letters, digits and F1 to F12 being consecutive in both enums:
// SDLK_c is SDLK_a + 2 and so becomes KeyCode::A + 2. Reordering KeyCode would break this
// silently. Keys without a counterpart give None, which HandleEvent drops.
KeyCode Translate(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

}  // namespace

void SdlInputSource::SetMapping(const Mapping& mapping) {
    // Only the picture's size and dpi count as a change of screen. A viewport that merely moves
    // affects ToGame but sends no new metrics.
    const bool resized = mapping.viewport.width != mapping_.viewport.width ||
                         mapping.viewport.height != mapping_.viewport.height || mapping.dpi != mapping_.dpi;
    mapping_ = mapping;
    if (resized) screenAnnounced_ = false;
}

void SdlInputSource::OverrideScreen(int width, int height) {
    overrideWidth_ = width;
    overrideHeight_ = height;
    screenAnnounced_ = false;
}

Vector2 SdlInputSource::ToGame(float windowX, float windowY) const {
    // Mouse events use window points while the viewport is in drawable pixels, and the two differ
    // on high-density displays. A window size of zero falls back to a scale of 1 instead of
    // dividing by zero.
    const float sx = mapping_.windowWidth > 0 ? static_cast<float>(mapping_.drawableWidth) / static_cast<float>(mapping_.windowWidth) : 1.0f;
    const float sy = mapping_.windowHeight > 0 ? static_cast<float>(mapping_.drawableHeight) / static_cast<float>(mapping_.windowHeight) : 1.0f;
    // Window y runs down from the top; the game's runs up from the bottom.
    const float drawableX = windowX * sx;
    const float drawableY = static_cast<float>(mapping_.drawableHeight) - windowY * sy;
    // With a 540x960 window, a 1080x1920 drawable and a viewport at (0, 100), window point (100,
    // 200) scales to (200, 400), flips to (200, 1520) and ends as (200, 1420). Nothing is clamped,
    // so points on the letterbox bars come out negative or beyond the picture's size.
    Vector2 game{drawableX - static_cast<float>(mapping_.viewport.x), drawableY - static_cast<float>(mapping_.viewport.y)};
    if (overrideWidth_ > 0 && mapping_.viewport.width > 0 && mapping_.viewport.height > 0) {
        // An overridden screen differs in size from the viewport, so the point is rescaled to the
        // size the game was told: 540 over a viewport 1080 wide halves x.
        game.x *= static_cast<float>(overrideWidth_) / static_cast<float>(mapping_.viewport.width);
        game.y *= static_cast<float>(overrideHeight_) / static_cast<float>(mapping_.viewport.height);
    }
    return game;
}

// Searches for the finger's existing slot first, then takes the lowest free one, and grows the
// list only when all are in use. With slots 0, 1 and 2 taken, lifting the finger in slot 1 lets
// the next finger become 1. Returns -1 for an unknown finger when allocate is false.
int SdlInputSource::FingerSlot(std::int64_t sdlFinger, bool allocate) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == sdlFinger) return static_cast<int>(i);
    }
    if (!allocate) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == -1) {
            fingers_[i] = sdlFinger;
            return static_cast<int>(i);
        }
    }
    fingers_.push_back(sdlFinger);
    return static_cast<int>(fingers_.size() - 1);
}

void SdlInputSource::ReleaseFinger(std::int64_t sdlFinger) {
    // The slot is marked free rather than erased, because erasing would shift the ids of fingers
    // still down.
    std::replace(fingers_.begin(), fingers_.end(), sdlFinger, std::int64_t{-1});
}

bool SdlInputSource::HandleEvent(const SDL_Event& event) {
    using Mouse = InputFrame::MouseEvent;
    using TouchEv = InputFrame::TouchEvent;
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // SDL also synthesizes mouse events from touches. They are skipped here and for
            // buttons, since the finger events already report the same contact.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vector2 position = ToGame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (Captured()) {
                capture_->OnPointer(PointerCapture::Phase::Move, position);
                return true;
            }
            pending_.mouse.push_back({Mouse::Type::Move, 0, position});
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            // SDL numbers left, middle, right as 1, 2, 3; the engine as 0, 2, 1.
            int button = -1;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT: button = 0; break;
                case SDL_BUTTON_RIGHT: button = 1; break;
                case SDL_BUTTON_MIDDLE: button = 2; break;
                case SDL_BUTTON_X1: button = 3; break;
                case SDL_BUTTON_X2: button = 4; break;
                default: return false;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 position = ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (Captured()) {
                // The capture hears only the left button; the others are swallowed so they don't
                // reach the game behind it.
                if (button == 0) capture_->OnPointer(down ? PointerCapture::Phase::Down : PointerCapture::Phase::Up, position);
                return true;
            }
            pending_.mouse.push_back({down ? Mouse::Type::Down : Mouse::Type::Up, button, position});
            // Recorded only for presses queued for the game, so that ReleasePointers knows which
            // buttons to end.
            buttonsHeld_[static_cast<std::size_t>(button)] = down;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // points before ToGame: 0.5 in a window 540 wide is 270.
            const Vector2 position = ToGame(event.tfinger.x * static_cast<float>(mapping_.windowWidth),
                                            event.tfinger.y * static_cast<float>(mapping_.windowHeight));
            if (Captured()) {
                const auto phase = down ? PointerCapture::Phase::Down
                                        : event.type == SDL_FINGERUP ? PointerCapture::Phase::Up : PointerCapture::Phase::Move;
                capture_->OnPointer(phase, position);
                return true;
            }
            // Only a finger going down may claim a slot. A finger cancelled by a capture therefore
            // stays silent until it is lifted and put down again.
            const int slot = FingerSlot(event.tfinger.fingerId, down);
            if (slot < 0) return false;  // motion of a finger that went down before we looked
            const auto type = down ? TouchEv::Type::Down : event.type == SDL_FINGERUP ? TouchEv::Type::Up : TouchEv::Type::Move;
            pending_.touches.push_back({type, slot, position});
            // Freed only after the slot has gone into the Up event; a later finger may reuse it,
            // even within the same frame.
            if (event.type == SDL_FINGERUP) ReleaseFinger(event.tfinger.fingerId);
            // A touch before the first Poll settles the question of touch support, and Poll then
            // skips counting devices.
            if (!touchAnnounced_) {
                pending_.touchSupported = true;
                touchAnnounced_ = true;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return true;  // held keys stay held; no repeats
            const KeyCode key = Translate(event.key.keysym.sym);
            if (key == KeyCode::None) return false;
            pending_.keys.push_back({key, event.type == SDL_KEYDOWN});
            held_[static_cast<std::size_t>(key)] = event.type == SDL_KEYDOWN;
            return true;
        }
        case SDL_TEXTINPUT:
            pending_.text += event.text.text;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has focus never reach us.
                for (int k = 1; k < kKeyCodeCount; ++k) {
                    // Only keys the game believes are down get a release; without it they would
                    // stay pressed after focus returns.
                    if (!held_[static_cast<std::size_t>(k)]) continue;
                    pending_.keys.push_back({static_cast<KeyCode>(k), false});
                    held_[static_cast<std::size_t>(k)] = false;
                }
            }
            return false;
        default:
            return false;
    }
}

bool SdlInputSource::Captured() {
    const bool captured = capture_ != nullptr && capture_->CapturesPointer();
    // Runs only on the change from free to captured, so the releases are queued once per capture.
    // HandleEvent calls Captured before queuing a pointer event, which puts the releases ahead of
    // anything that follows.
    if (captured && !captured_) ReleasePointers();
    captured_ = captured;
    return captured;
}

// Ends each press the game holds and clears its record, so nothing is released twice. Fingers get
// Cancel rather than Up, and their slots become free at once.
void SdlInputSource::ReleasePointers() {
    const Vector2 outside{-1.0f, -1.0f};
    for (std::size_t b = 0; b < buttonsHeld_.size(); ++b) {
        if (!buttonsHeld_[b]) continue;
        pending_.mouse.push_back({InputFrame::MouseEvent::Type::Up, static_cast<int>(b), outside});
        buttonsHeld_[b] = false;
    }
    for (std::size_t slot = 0; slot < fingers_.size(); ++slot) {
        if (fingers_[slot] == -1) continue;
        pending_.touches.push_back({InputFrame::TouchEvent::Type::Cancel, static_cast<int>(slot), outside});
        fingers_[slot] = -1;
    }
}

void SdlInputSource::Poll(InputFrame& frame) {
    // A capture that began without a pointer event still ends the game's presses.
    Captured();
    if (!screenAnnounced_) {
        InputFrame::ScreenMetrics metrics;
        // The override wins over the viewport here as in ToGame, so reported size and pointer
        // positions agree.
        metrics.width = overrideWidth_ > 0 ? overrideWidth_ : mapping_.viewport.width;
        metrics.height = overrideHeight_ > 0 ? overrideHeight_ : mapping_.viewport.height;
        metrics.dpi = mapping_.dpi;
        pending_.screen = metrics;
        screenAnnounced_ = true;
    }
    if (!touchAnnounced_) {
        pending_.touchSupported = SDL_GetNumTouchDevices() > 0;
        touchAnnounced_ = true;
    }
    frame.mouse.insert(frame.mouse.end(), pending_.mouse.begin(), pending_.mouse.end());
    frame.touches.insert(frame.touches.end(), pending_.touches.begin(), pending_.touches.end());
    frame.keys.insert(frame.keys.end(), pending_.keys.begin(), pending_.keys.end());
    frame.text += pending_.text;
    // Screen and touch support are sent only when newly announced; otherwise the values already in
    // the frame are left alone.
    if (pending_.screen) frame.screen = pending_.screen;
    if (pending_.touchSupported) frame.touchSupported = pending_.touchSupported;
    // Without this the next Poll would deliver the same events again.
    pending_.Clear();
}

}  // namespace engine::frontend
