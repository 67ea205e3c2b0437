/*
 * Switches an upgrade button between its offered and its spent look. Both public paths end in
 * Present, which sets the interactability, sprite and opacity together, while the icon's shake is
 * started or stopped beside it. Enabling first consults the spent flag and turns into disabling
 * when the offer is gone.
 */
#include "services/UpgradeButtonRw.h"

#include "common/variables/BoolVariable.h"
#include "platform/tween/Tween.h"
#include "services/AdManager.h"
#include "services/VideoIconShake.h"

namespace {

// The graphic's own alpha to `alpha` in 0.25 s.
void FadeTo(engine::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    Ref<engine::Graphic> target(graphic);
    // The fade starts from the present alpha, and each step reads the colour again, so red, green
    // and blue changes made meanwhile are kept.
    engine::Tween::To(
        [target] { return target != nullptr ? target->color().a : 0.0f; },
        [target](float a) {
            if (engine::Graphic* g = target.Get()) {
                Color c = g->color();
                c.a = a;
                g->SetColor(c);
            }
        },
        alpha, 0.25f)
        .SetTarget(*graphic);
}

}  // namespace

void UpgradeButtonRw::EnableRewardedButton() {
    // An unwired flag counts as not spent.
    if (levelRewardedSpent != nullptr && levelRewardedSpent->Value()) {
        Debug::Log("Button Disabled");
        DisableRewardedButton();
        return;
    }
    Debug::Log("Button Enabled");
    Present(true, buttonImage, 1.0f);
    if (iconShake != nullptr) iconShake->ShakeIcon();
}

void UpgradeButtonRw::DisableRewardedButton() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    Present(false, disabledButtonImage, 0.75f);
    Debug::Log("Shake Stopped!");
    if (iconShake != nullptr) iconShake->StopShake();
}

void UpgradeButtonRw::Present(bool interactable, engine::Sprite* sprite, float alpha) {
    engine::Image* image = nullptr;
    if (rewardedButton != nullptr) {
        rewardedButton->SetInteractable(interactable);
        image = rewardedButton->image();
        if (image != nullptr) image->SetSprite(sprite);
    }
    // The image stays null without a button or its image, and FadeTo ignores null, so the text and
    // video icon still fade.
    FadeTo(image, alpha);
    FadeTo(freeText.Get(), alpha);
    FadeTo(videoImage.Get(), alpha);
}

void UpgradeButtonRw::ScaleObject(float scale) { transform().SetLocalScale(Vector3(scale, scale, scale)); }
