#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "app/window/Letterbox.h"
#include "app/window/PointerCapture.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"

union SDL_Event;

namespace engine::frontend {

// Turns SDL events into the engine's input frames, so game code never sees
// SDL. Positions become pixels of the game picture (the letterboxed
// viewport), origin bottom-left; the mouse is the primary pointer, touches
// arrive as touches with small finger ids.
class SdlInputSource : public InputSource {
public:
    // How window coordinates map to the game picture this frame.
    struct Mapping {
        int windowWidth = 540;    // points (the unit of mouse events)
        int windowHeight = 960;
        int drawableWidth = 540;  // pixels
        int drawableHeight = 960;
        PixelRect viewport{0, 0, 540, 960};  // in drawable pixels, origin bottom-left
        float dpi = 160.0f;
    };

    void SetMapping(const Mapping& mapping);
    const Mapping& mapping() const { return mapping_; }
    // Fixes the reported screen to a size (screenshots render off screen).
    void OverrideScreen(int width, int height);

    // Not owned. While it captures, pointer events go to it instead of the
    // game; buttons the game saw go down are released first outside the
    // picture (so nothing under the pointer takes it for a click) and its
    // fingers are cancelled.
    void SetPointerCapture(PointerCapture* capture) { capture_ = capture; }

    // Takes the events the engine cares about; returns true when it used it.
    bool HandleEvent(const SDL_Event& event);
    void Poll(InputFrame& frame) override;

    // A window point (mouse units) in game pixels, origin bottom-left.
    Vector2 ToGame(float windowX, float windowY) const;

private:
    int FingerSlot(std::int64_t sdlFinger, bool allocate);
    void ReleaseFinger(std::int64_t sdlFinger);
    // True while the capture takes the pointer; releases what the game holds when it begins.
    bool Captured();
    void ReleasePointers();

    Mapping mapping_;
    InputFrame pending_;
    bool screenAnnounced_ = false;
    bool touchAnnounced_ = false;
    int overrideWidth_ = 0;
    int overrideHeight_ = 0;
    std::array<bool, kKeyCodeCount> held_{};
    std::array<bool, 5> buttonsHeld_{};  // mouse buttons the game saw go down
    PointerCapture* capture_ = nullptr;
    bool captured_ = false;
    std::vector<std::int64_t> fingers_;  // slot -> SDL finger id, -1 when free
};

}  // namespace engine::frontend
