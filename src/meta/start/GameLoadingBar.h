#pragma once

#include "platform/Prelude.h"
#include "platform/ui/Image.h"

// The loading overlay over the first moments of a scene: a bar or a ring
// that fills in random steps, then a fade through the transition image.
class GameLoadingBar : public engine::Behaviour {
public:
    static constexpr float kBarFadeIn = 0.25f;
    static constexpr float kRingFadeIn = 0.5f;
    static constexpr float kFadeOut = 0.25f;
    static constexpr float kFinalSweep = 0.25f;

    Ref<GameObject> loadingHolder;
    Ref<engine::Image> fillImage;
    Ref<engine::Image> transitionImage;
    Ref<engine::Image> fillBarImage;
    Ref<Transform> rotateImage;
    float fillAmount = 0.0f;
    float targetFillAmount = 0.5f;
    // Bar mode when true, ring mode when false.
    bool fillLoading = true;
    float rotation = 0.0f;
    float targetRotation = 0.0f;
    float passedTime = 0.0f;

    void Start() override;

    // An immediate fade-out of the overlay.
    void Transition();

    void FillLoadingBar();
    void RotateLoading();

private:
    engine::Routine Begin();
    void SetRotation(float value);
    // Fades to opaque, hides the overlay, fades back.
    void FadeOut(float fadeIn);
};
