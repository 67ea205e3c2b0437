/*
 * Runs a rewarded-video button from press to outcome. Start connects the click to TryShowRewarded,
 * which disables the button, swaps the video icon for the progress image and hands AdManager three
 * callbacks. Each callback runs its matching action list and then ResetButton, which undoes the
 * swap and enables the button again.
 */
#include "services/RewardedButton.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"

namespace Tween = engine::Tween;

void RewardedButton::Start() {
    if (button == nullptr) {
        Debug::LogWarning(fmt::format("RewardedButton {}: no button wired", name()));
        return;
    }
    Ref<RewardedButton> self(this);
    // The listener holds a Ref and checks it at each click, so it does nothing once the component
    // is gone.
    button->onClick.AddListener([self] {
        if (RewardedButton* b = self.Get()) b->TryShowRewarded();
    });
}

void RewardedButton::TryShowRewarded() {
    // The level counter stands in for the stored "Level", which nothing writes.
    const int level = LevelCounter::Current();
    if (!id.empty()) Corvane::Analytics::Event(id + "_click", level + lvlOffset);

    scaleSeq.Kill();
    scaleSeq = Tween::Sequence().SetTarget(*this);
    if (imgVideo != nullptr) scaleSeq.Append(Tween::Scale(imgVideo->transform(), 0.0f, 0.2f).SetEase(engine::Ease::OutQuad));
    // Starts at 0.1 s, halfway through the video icon's 0.2 s shrink, so the two movements
    // overlap.
    if (imgProgress != nullptr) scaleSeq.Insert(0.1f, Tween::Scale(imgProgress->transform(), 1.0f, 0.2f));

    if (button != nullptr) button->SetInteractable(false);
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) return;
    Ref<RewardedButton> self(this);
    // The level is captured at the press, so the click and success events carry the same number
    // even if the counter moves on during the video.
    ads->TryShowRewarded(
        [self, level] {
            RewardedButton* b = self.Get();
            if (b == nullptr) return;
            if (!b->id.empty()) Corvane::Analytics::Event(b->id + "_success", level + b->lvlOffset);
            b->onSuccess.Invoke();
            b->ResetButton();
            Debug::Log("Successful Ad!");
        },
        [self] {
            if (RewardedButton* b = self.Get()) {
                b->onFail.Invoke();
                b->ResetButton();
            }
        },
        [self] {
            if (RewardedButton* b = self.Get()) {
                b->onTimeout.Invoke();
                b->ResetButton();
            }
        },
        kTimeout);
}

void RewardedButton::ResetButton() {
    if (button != nullptr) button->SetInteractable(true);
    // The waiting animation may still be running when the answer comes, and would otherwise pull
    // the same scales the other way.
    scaleSeq.Kill();
    scaleSeq = Tween::Sequence().SetTarget(*this);
    if (imgVideo != nullptr) scaleSeq.Join(Tween::Scale(imgVideo->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutQuad));
    if (imgProgress != nullptr) scaleSeq.Join(Tween::Scale(imgProgress->transform(), 0.0f, 0.2f));
}
