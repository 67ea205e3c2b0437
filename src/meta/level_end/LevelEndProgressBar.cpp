/*
 * Keeps one whole-number percentage and draws it as text and as picture fill, both through
 * SetPercentage. UpdatePercentage animates from whatever value is held, so ResetPercentage has to
 * set the starting point first.
 */
#include "meta/level_end/LevelEndProgressBar.h"

#include <string>

#include <fmt/format.h>

#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

namespace Tween = engine::Tween;

void LevelEndProgressBar::SetImage(engine::Sprite* bgSprite, engine::Sprite* fillSprite) {
    if (bgImage != nullptr) bgImage->SetSprite(bgSprite);
    if (fillImage != nullptr) fillImage->SetSprite(fillSprite);
}

void LevelEndProgressBar::ResetPercentage(float target) { ResetPercentage(static_cast<int>(target * 100.0f)); }

void LevelEndProgressBar::ResetPercentage(int target) {
    SetPercentage(target);
    Debug::Log(fmt::format("Reset To : {}", target));
}

void LevelEndProgressBar::UpdatePercentage(float ratio, std::function<void()> action) {
    const int target = static_cast<int>(ratio * 100.0f);
    Debug::Log(fmt::format("Updated to : {}", target));
    Ref<LevelEndProgressBar> self(this);
    // The getter supplies the start: after a reset to 50, a ratio of 0.75 counts from 50 to 75. An
    // empty action is accepted and skipped.
    Tween::To(*this, [self] { return self != nullptr ? self->percentage : 0; },
              [self](int value) { if (self != nullptr) self->SetPercentage(value); }, target, kFillTime)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([action = std::move(action)] { if (action) action(); });
}

void LevelEndProgressBar::Unlocked() {
    if (percentageText != nullptr) Tween::Scale(percentageText->transform(), 0.0f, 0.25f);
    if (unlockedText != nullptr) Tween::Scale(unlockedText->transform(), 1.0f, 0.25f);
    // A full turn ends at the angle it began with, so FastBeyond360 is what makes it move at all;
    // the linear ease hides the seam between loops.
    if (shineImage != nullptr) {
        Tween::Scale(*shineImage, 1.0f, 0.25f);
        // Bound to the shine, so it stops with the bar.
        Tween::LocalRotate(*shineImage, {0.0f, 0.0f, 360.0f}, 5.0f, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
}

// Keeps field, label and fill in step: 75 gives "%75" and a fill of 0.75.
void LevelEndProgressBar::SetPercentage(int value) {
    percentage = value;
    if (percentageText != nullptr) percentageText->SetText(fmt::format("%{}", value));
    if (fillImage != nullptr) fillImage->SetFillAmount(static_cast<float>(value) / 100.0f);
}
