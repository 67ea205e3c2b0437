/*
 * Draws the ads platform's banner and full-screen ad as screen panels and text, and turns pointer
 * presses into Finish or Skip calls on that platform. Track keeps bannerShown_ in step with the
 * platform's signals, while Draw and CapturesPointer ask the platform afresh whether a full-screen
 * ad is up. Drawing and hit testing both take their rectangles from CurrentLayout, so a button
 * reacts where it is seen. pressed_ joins the two: OnPointer sets it, and Draw darkens that
 * button.
 */
#include "app/window/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/window/UiPass.h"
#include "platform/input/Screen.h"
#include "platform/services/ServicesSystem.h"
#include "services/BannerResizer.h"

namespace engine::frontend {

// Positions follow the screen's proportions, while text and button heights follow unit, the
// smaller of the two ratios, so they fit both ways. A 1080 x 2400 screen gives min(2, 2.5) = 2,
// hence buttons 168 pixels high.
AdOverlay::Layout AdOverlay::Layout::For(float width, float height) {
    Layout l;
    l.unit = std::min(width / 540.0f, height / 960.0f);
    const float u = l.unit;
    l.screen = Rect{0.0f, 0.0f, width, height};
    l.frame = Rect{width * 0.08f, height * 0.36f, width * 0.84f, height * 0.42f};
    l.title = Rect{0.0f, height * 0.62f, width, 64.0f * u};
    l.timer = Rect{0.0f, height * 0.62f - 56.0f * u, width, 44.0f * u};
    const float buttonWidth = width * 0.36f, buttonHeight = 84.0f * u, y = height * 0.16f;
    l.finish = Rect{width * 0.10f, y, buttonWidth, buttonHeight};
    l.skip = Rect{width * 0.54f, y, buttonWidth, buttonHeight};
    return l;
}

const char* AdOverlay::Title(bool rewarded) { return rewarded ? "Rewarded video" : "Interstitial"; }

// Clamping comes before rounding, so 2.1 reads as 3 and -0.5 as 0.
std::string AdOverlay::SecondsLeft(float timeLeft) {
    return fmt::format("{} s left", static_cast<int>(std::ceil(std::max(0.0f, timeLeft))));
}

float AdOverlay::BannerHeight(float dpi) { return static_cast<float>(BannerResizer::BannerHeight(dpi)); }

AdsPlatform& AdOverlay::Ads() { return ServicesSystem::Current().ads(); }

AdOverlay::Layout AdOverlay::CurrentLayout() {
    return Layout::For(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void AdOverlay::Track() {
    AdsPlatform& ads = Ads();
    // The address tells platforms apart, so repeated calls neither connect twice nor reset the
    // banner state.
    if (&ads == tracked_) return;
    // Another platform was installed: its banner starts hidden.
    connections_.clear();
    tracked_ = &ads;
    bannerShown_ = false;
    connections_.emplace_back(ads.bannerLoaded.Connect([this] { bannerShown_ = true; }));
    connections_.emplace_back(ads.bannerExpanded.Connect([this](const std::string&) { bannerShown_ = true; }));
    connections_.emplace_back(ads.bannerCollapsed.Connect([this](const std::string&) { bannerShown_ = false; }));
    connections_.emplace_back(
        ads.bannerFailed.Connect([this](const std::string&, const std::string&) { bannerShown_ = false; }));
}

bool AdOverlay::CapturesPointer() const { return Ads().IsAdShowing(); }

void AdOverlay::OnPointer(Phase phase, Vector2 position) {
    const Layout l = CurrentLayout();
    const auto under = [&] {
        if (l.finish.Contains(position)) return Button::Finish;
        if (l.skip.Contains(position)) return Button::Skip;
        return Button::None;
    };
    if (phase == Phase::Down) {
        pressed_ = under();
        return;
    }
    // Other phases leave pressed_ alone, so a pointer may slide off the button and back before it
    // is released.
    if (phase != Phase::Up) return;
    // A button acts when the press that began on it ends on it.
    const Button released = under() == pressed_ ? pressed_ : Button::None;
    // Cleared before the platform is called, so anything Finish or Skip sets off finds no press
    // pending.
    pressed_ = Button::None;
    if (released == Button::Finish) Ads().Finish();
    if (released == Button::Skip) Ads().Skip();
}

void AdOverlay::DrawButton(UiPass& ui, const Rect& rect, const char* label, Color color, bool pressed, float unit) const {
    const Color face = pressed ? Color{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a} : color;
    ui.AddScreenPanel(rect, face, true);
    ui.AddScreenText(label, rect, 36.0f * unit, TextHAlign::Center, TextVAlign::Middle, Color{1.0f, 1.0f, 1.0f, 1.0f}, true);
}

void AdOverlay::Draw(UiPass& ui) {
    AdsPlatform& ads = Ads();
    const Layout l = CurrentLayout();
    bool queued = false;
    if (bannerShown_) {
        const Rect strip{0.0f, 0.0f, l.screen.width, BannerHeight(Screen::dpi())};
        ui.AddScreenPanel(strip, kBanner);
        ui.AddScreenText("Banner ad", strip, strip.height * 0.5f, TextHAlign::Center, TextVAlign::Middle,
                         Color{0.35f, 0.35f, 0.38f, 1.0f});
        queued = true;
    }
    if (ads.IsAdShowing()) {
        ui.AddScreenPanel(l.screen, kBackdrop);
        ui.AddScreenPanel(l.frame, Color{0.12f, 0.13f, 0.20f, 1.0f}, true);
        ui.AddScreenText(Title(ads.ShowingFormat() == AdFormat::RewardedVideo), l.title, 42.0f * l.unit,
                         TextHAlign::Center, TextVAlign::Middle, Color{1.0f, 1.0f, 1.0f, 1.0f}, true);
        ui.AddScreenText(SecondsLeft(ads.TimeLeft()), l.timer, 30.0f * l.unit, TextHAlign::Center, TextVAlign::Middle,
                         Color{0.80f, 0.82f, 0.88f, 1.0f});
        DrawButton(ui, l.finish, "Finish", kFinish, pressed_ == Button::Finish, l.unit);
        DrawButton(ui, l.skip, "Skip", kSkip, pressed_ == Button::Skip, l.unit);
        queued = true;
    } else {
        // An ad can end while a button is held. Without this the next ad would open with that
        // button dark, and a release over it would count as a press.
        pressed_ = Button::None;
    }
    // Skipped when neither the banner nor an ad has added anything.
    if (queued) ui.FlushScreen();
}

}  // namespace engine::frontend
