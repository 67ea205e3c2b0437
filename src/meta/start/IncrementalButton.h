#pragma once

#include <functional>

#include "common/variables/IntVariable.h"
#include "platform/Prelude.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// One incremental upgrade of the start screen: its level lives in a stored
// variable, its price rises linearly with that level, and it is bought with
// wallet money or, when the balance does not cover it, for a rewarded video.
class IncrementalButton : public engine::Behaviour {
public:
    // (price paid before the increase, bought with a video, the start-stack upgrade)
    using PressedCallback = std::function<void(int, bool, bool)>;

    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseDuration = 1.0f;

    Ambergrid::Variables::IntVariable* propertyValue = nullptr;
    Ref<Transform> buttonHolder;
    Ref<engine::Button> button;
    Ref<engine::Button> rwButton;
    Ref<GameObject> defaultButton;
    Ref<GameObject> rewardedButton;
    Ref<engine::Text> levelText;
    Ref<engine::Text> priceText;
    int currentPrice = 0;
    PressedCallback OnButtonPressed;
    bool stack = false;
    bool disabled = false;

    void Init(PressedCallback callback);
    void AnimateButton();
    void SetPriceText(int price);
    int GetCurrentPrice() const { return currentPrice; }
    // The priced button's click.
    void IncreasePropertyLevel();
    // The video button's success.
    void IncreasePropertyLevelRw();
    void DisableButton();
    void EnableRewardedButton();

    // The price of level n with the remote values of the moment.
    static int PriceOf(int level);
    int Level() const;

private:
    void RaiseLevel(bool fromRw);
    void RefreshLabels();

    engine::TweenHandle pulse_;
};
