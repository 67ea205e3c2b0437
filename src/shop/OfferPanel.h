#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/data/Sprite.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class VideoIconShake;

// The special-offer window: the offered skin's picture, the get and lose
// buttons and the shine that turns behind the picture.
class OfferPanel : public engine::Behaviour {
public:
    static constexpr float kShineTurnTime = 3.0f;

    Ref<engine::Image> coupleImage;
    Ref<engine::Image> moneyImage;
    Ref<GameObject> getItButton;
    Ref<GameObject> loseItButton;
    Ref<engine::Text> getButtonText;
    Ref<engine::Text> loseButtonText;
    Ref<engine::Text> typeTitleText;
    Ref<engine::RectTransform> shineRect;
    Ref<VideoIconShake> shaker;
    // How long the lose button waits after the panel opens (read from the remote values on Init).
    float continueButtonWaitTime = 0.0f;
    engine::TweenHandle shineTween;

    BILLFOLD_REFLECT(OfferPanel, coupleImage, moneyImage, getItButton, loseItButton, getButtonText, loseButtonText,
                     typeTitleText, shineRect, continueButtonWaitTime)

    // Shows the panel, spins the shine and shakes the video icon.
    void Init();
    void SetCoupleImage(engine::Sprite* sprite);
    void SetMoneyImage(engine::Sprite* sprite);
    void ShowLoseItButton();
};
