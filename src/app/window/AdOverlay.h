#pragma once
#include <string>
#include <vector>

#include "app/window/PointerCapture.h"
#include "platform/core/Color.h"
#include "platform/core/Signal.h"

namespace engine {
class AdsPlatform;
}

namespace engine::frontend {

class UiPass;

// What the ads platform shows on a phone, drawn by the window over every
// canvas (the fade included): the banner strip along the bottom while the
// platform has a banner up, and while an interstitial or a rewarded video
// holds the screen a dark backdrop with the format, the seconds left and the
// "Finish" and "Skip" buttons. While a full-screen ad shows it takes the
// pointer, so nothing reaches the game underneath.
class AdOverlay final : public PointerCapture {
public:
    // Where the parts go on a screen of the size, in pixels, origin bottom-left.
    struct Layout {
        Rect screen;
        Rect frame;  // the ad's own picture
        Rect title;
        Rect timer;
        Rect finish;
        Rect skip;
        float unit = 1.0f;  // pixels per point of the 540 x 960 reference

        static Layout For(float width, float height);
    };

    static constexpr Color kBackdrop{0.02f, 0.02f, 0.05f, 0.92f};
    static constexpr Color kFinish{0.18f, 0.68f, 0.34f, 1.0f};
    static constexpr Color kSkip{0.42f, 0.44f, 0.50f, 1.0f};
    static constexpr Color kBanner{0.93f, 0.93f, 0.90f, 1.0f};

    // "Interstitial" or "Rewarded video".
    static const char* Title(bool rewarded);
    // "3 s left": whole seconds, rounded up, never below 0.
    static std::string SecondsLeft(float timeLeft);
    // The banner strip's height in pixels: what BannerResizer gives the
    // game's banner backdrop at the screen's dpi.
    static float BannerHeight(float dpi);

    // Follows the banner events of the current ads platform; every frame,
    // drawn or not, so no event is missed.
    void Track();
    void Draw(UiPass& ui);
    bool bannerShown() const { return bannerShown_; }

    bool CapturesPointer() const override;
    void OnPointer(Phase phase, Vector2 position) override;

private:
    enum class Button { None, Finish, Skip };
    static AdsPlatform& Ads();
    static Layout CurrentLayout();
    void DrawButton(UiPass& ui, const Rect& rect, const char* label, Color color, bool pressed, float unit) const;

    AdsPlatform* tracked_ = nullptr;
    std::vector<ScopedConnection> connections_;
    bool bannerShown_ = false;
    Button pressed_ = Button::None;
};

}  // namespace engine::frontend
