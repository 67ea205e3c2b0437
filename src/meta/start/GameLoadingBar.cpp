/*
 * Plays the loading overlay on random timings, not on real loading progress. Start shows the
 * holder and, a frame later, begins either the bar or the ring. Each advances by one tween whose
 * completion calls the same method again until it is full, and FadeOut then hides the holder
 * behind the transition image. The tween callbacks hold Ref handles and test them, since the
 * objects may be gone by then.
 */
#include "meta/start/GameLoadingBar.h"

#include <fmt/format.h>

#include <string_view>

#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "services/RCW.h"

void GameLoadingBar::Start() {
    if (GameObject* holder = loadingHolder.Get()) holder->SetActive(true);
    StartRoutine(Begin());
}

engine::Routine GameLoadingBar::Begin() {
    // One frame later, so the scene's first frame is drawn under the overlay.
    co_await NextFrame{};
    if (fillLoading)
        FillLoadingBar();
    else
        RotateLoading();
}

void GameLoadingBar::FillLoadingBar() {
    const float shown = fillImage != nullptr ? fillImage->fillAmount() : fillAmount;
    if (shown >= 1.0f) {
        FadeOut(kBarFadeIn);
        return;
    }
    const float duration = Random::Range(0.5f, 1.5f);
    // From the default 0.5, four steps of 0.13 bring the target to 1.02, and the next call finds
    // the bar full and fades out.
    targetFillAmount += Random::Range(0.1f, 0.15f);
    // Formatted on the stack: the bar fills under the first frames of a level.
    char line[64];
    const auto end = fmt::format_to_n(line, sizeof line, "targetFillAmount : {}", targetFillAmount);
    Debug::Log(std::string_view(line, static_cast<std::size_t>(end.out - line)));
    Ref<GameLoadingBar> self(this);
    engine::Tween::To(
        *this, [self] { return self != nullptr ? self->fillAmount : 0.0f; },
        [self](float value) {
            if (self == nullptr) return;
            self->fillAmount = value;
            if (engine::Image* image = self->fillImage.Get()) image->SetFillAmount(value);
        },
        targetFillAmount, duration)
        .OnComplete([self] {
            if (self != nullptr) self->FillLoadingBar();
        });
}

void GameLoadingBar::RotateLoading() {
    if (rotation <= -360.0f) {
        FadeOut(kRingFadeIn);
        return;
    }
    float end = -360.0f;
    float duration = kFinalSweep;
    // passedTime adds up the durations drawn, not clock time. With a limit of 2, steps of 0.9, 0.8
    // and 0.7 give 2.4, so the fourth call makes the final sweep to -360.
    if (passedTime <= RCW::LOADING_BAR_TIME_LIMIT()) {
        duration = Random::Range(0.5f, 1.0f);
        passedTime += duration;
        targetRotation += Random::Range(-60.0f, -15.0f);
        end = targetRotation;
    }
    Ref<GameLoadingBar> self(this);
    engine::Tween::To(
        *this, [self] { return self != nullptr ? self->rotation : 0.0f; },
        [self](float value) {
            if (self != nullptr) self->SetRotation(value);
        },
        end, duration)
        .OnComplete([self] {
            if (self != nullptr) self->RotateLoading();
        });
}

void GameLoadingBar::SetRotation(float value) {
    rotation = value;
    if (Transform* pointer = rotateImage.Get()) pointer->SetLocalRotation(Euler(0.0f, 0.0f, value));
    // The turn runs from 0 to -360, so -90 degrees fills a quarter of the ring.
    if (engine::Image* ring = fillBarImage.Get()) ring->SetFillAmount(value / -360.0f);
}

void GameLoadingBar::Transition() {
    FadeOut(kRingFadeIn);
}

void GameLoadingBar::FadeOut(float fadeIn) {
    engine::Image* fade = transitionImage.Get();
    Ref<GameObject> holder = loadingHolder;
    if (fade == nullptr) {
        if (holder != nullptr) holder->SetActive(false);
        return;
    }
    Ref<engine::Image> fadeRef(fade);
    engine::Tween::Fade(*fade, 1.0f, fadeIn).OnComplete([holder, fadeRef] {
        if (holder != nullptr) holder->SetActive(false);
        if (fadeRef != nullptr) engine::Tween::Fade(*fadeRef, 0.0f, kFadeOut);
    });
}
