/*
 * Opens the special-offer window and times its lose button. Init starts the shine and the icon
 * shake, hides the lose button and schedules ShowLoseItButton, which also ends the shine. The
 * pictures are set separately by the caller.
 */
#include "shop/OfferPanel.h"

#include "common/conditionals/Conditional.h"
#include "platform/tween/TransformTweens.h"
#include "services/RCW.h"
#include "services/VideoIconShake.h"

void OfferPanel::Init() {
    continueButtonWaitTime = RCW::CONTINUE_BUTTON_APPEAR_DELAY();
    gameObject().SetActive(true);
    if (shineRect != nullptr) {
        // Init can run again on the same panel, so the old turn is stopped and the angle zeroed
        // before a new one starts.
        shineTween.Kill();
        shineRect->SetLocalEulerAngles(Vec3::zero);
        // Linear easing with a restart at 360 degrees, which looks the same as 0, gives a steady
        // turn without a visible seam.
        shineTween = engine::Tween::LocalRotate(*shineRect, {0.0f, 0.0f, 360.0f}, kShineTurnTime,
                                                engine::RotateMode::FastBeyond360)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Restart);
    }
    if (shaker != nullptr) shaker->ShakeIcon();
    // A declined offer must stay possible: the lose button comes after the
    // wait, bound to the panel so a closed scene drops it.
    if (loseItButton != nullptr) {
        loseItButton->SetActive(false);
        Ref<OfferPanel> self(this);
        Ambergrid::Modules::Conditional::Wait(continueButtonWaitTime)
            .Do([self] {
                if (self != nullptr) self->ShowLoseItButton();
            })
            .OwnedBy(this);
    }
}

void OfferPanel::SetCoupleImage(engine::Sprite* sprite) {
    if (coupleImage == nullptr) return;
    coupleImage->SetSprite(sprite);
    coupleImage->gameObject().SetActive(true);
}

void OfferPanel::SetMoneyImage(engine::Sprite* sprite) {
    if (moneyImage == nullptr) return;
    moneyImage->SetSprite(sprite);
    moneyImage->gameObject().SetActive(true);
}

void OfferPanel::ShowLoseItButton() {
    if (loseItButton != nullptr) loseItButton->SetActive(true);
    shineTween.Kill();
}
