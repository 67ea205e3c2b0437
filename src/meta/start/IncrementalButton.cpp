/*
 * Sells one upgrade. Both ways of buying end in RaiseLevel, which raises the stored level,
 * refreshes the labels and cached price, then reports the sale to the callback given to Init. Init
 * has to run first, since it sets that callback and the first price. No money is taken here:
 * charging is left to the callback.
 */
#include "meta/start/IncrementalButton.h"

#include <string>
#include <utility>

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"

namespace {

void SetText(const Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

int IncrementalButton::PriceOf(int level) {
    // With a start price of 100 and an increment of 50, level 3 costs 100 + 3 * 50 = 250.
    return RCW::INCREMENTAL_START_PRICE() + level * RCW::INCREMENTAL_INCREMENT_PRICE();
}

int IncrementalButton::Level() const {
    return propertyValue != nullptr ? propertyValue->Value() : 0;
}

void IncrementalButton::Init(PressedCallback callback) {
    OnButtonPressed = std::move(callback);
    RefreshLabels();
}

void IncrementalButton::RefreshLabels() {
    const int level = Level();
    // Stored levels count from 0, the label from 1.
    SetText(levelText, "Level " + std::to_string(level + 1));
    currentPrice = PriceOf(level);
    SetPriceText(currentPrice);
}

void IncrementalButton::SetPriceText(int price) {
    SetText(priceText, std::to_string(price));
}

void IncrementalButton::AnimateButton() {
    // The pulse loops without end, so a second call must not start another over it.
    if (disabled || buttonHolder == nullptr || pulse_.IsActive()) return;
    pulse_ = engine::Tween::Scale(*buttonHolder, kPulseScale, kPulseDuration)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void IncrementalButton::IncreasePropertyLevel() {
    Corvane::Analytics::Event("inc_increased", LevelCounter::Current() - 1);
    RaiseLevel(false);
}

void IncrementalButton::IncreasePropertyLevelRw() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    const int wonLevel = LevelCounter::Current() - 1;
    Corvane::Analytics::Event("inc_rw_success", wonLevel);
    Corvane::Analytics::Event("inc_increased", wonLevel);
    RaiseLevel(true);
}

void IncrementalButton::RaiseLevel(bool fromRw) {
    // Kept before RefreshLabels overwrites currentPrice: the buyer owes the old price, not the one
    // now on the label.
    const int paid = currentPrice;
    if (propertyValue != nullptr) propertyValue->Add(1);
    // The new price is in place before the screen checks the balance against
    // it: otherwise the upgrade just bought would stay on offer for money at a
    // price the balance no longer covers.
    RefreshLabels();
    if (OnButtonPressed) OnButtonPressed(paid, fromRw, stack);
}

void IncrementalButton::DisableButton() {
    // The flag also makes AnimateButton and the screen's price check skip this button.
    disabled = true;
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
}

void IncrementalButton::EnableRewardedButton() {
    SetActive(defaultButton, false);
    SetActive(rewardedButton, true);
}
