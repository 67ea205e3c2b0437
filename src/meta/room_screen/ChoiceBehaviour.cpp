/*
 * Sets up one chooser slot and carries it from offered to owned to selected. Init must run before
 * the slot is pressed, since it stores the callbacks and works out `owned`, which decides whether
 * a selection becomes the item's active variant or just a preview. Buying and watching a video
 * both save a flag, switch the slot to its owned look and then select it.
 */
#include "meta/room_screen/ChoiceBehaviour.h"

#include <string>

#include "common/variables/Variable.h"
#include "meta/rooms/RoomItem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"

void ChoiceBehaviour::Init(std::function<void(int)> setActiveIndex, std::function<void(int)> itemSelected) {
    OnSetActiveIndex = std::move(setActiveIndex);
    OnItemSelected = std::move(itemSelected);
    switch (choiceType) {
        case ChoiceType::owned:
            owned = true;
            ownedText->SetActive(true);
            priceButton->SetActive(false);
            adButton->SetActive(false);
            break;
        case ChoiceType::ad:
            owned = rewardedWatched->Value();
            ownedText->SetActive(owned);
            adButton->SetActive(!owned);
            break;
        case ChoiceType::price:
            owned = purchased->Value();
            ownedText->SetActive(owned);
            priceButton->SetActive(!owned);
            break;
    }
}

// Also refreshes the buy button, so the price shown and the price tested against the wallet are
// the same.
void ChoiceBehaviour::SetPrice(int price) {
    priceAmount = price;
    if (priceText != nullptr) priceText->SetText(std::to_string(price));
    CheckPrice(price);
}

void ChoiceBehaviour::CheckPrice(int price) {
    Debug::Log("Check Price");
    if (priceButton == nullptr) return;
    if (auto* button = priceButton->GetComponent<engine::Button>()) {
        // A wallet equal to the price is enough: 500 dollars enable a price of 500, 499 do not.
        // The balance is read from the key RoomManager::PurchaseAction writes, as it stands at
        // this call.
        button->SetInteractable(engine::PlayerPrefs::GetInt("Dollars", 0) >= price);
    }
}

void ChoiceBehaviour::SetImage(engine::Sprite* sprite) {
    if (choiceImage != nullptr) choiceImage->SetSprite(sprite);
}

void ChoiceBehaviour::OwnedFix() {
    if (choiceType == ChoiceType::price || choiceType == ChoiceType::ad) ownedText->SetActive(false);
}

// The order matters: OnItemSelected leads to ChoiceManager::DeselectAll, which deselects this slot
// too, so the indicator, model and preview flag are set after it. A slot not owned skips the first
// callback and leaves the active index alone.
void ChoiceBehaviour::OnSelected() {
    if (owned && OnSetActiveIndex) OnSetActiveIndex(index);
    if (OnItemSelected) OnItemSelected(index);
    selectedIndicator->SetActive(true);
    if (choiceItem != nullptr) choiceItem->Appear();
    preview = true;
}

void ChoiceBehaviour::OnDeselected() {
    selectedIndicator->SetActive(false);
    if (choiceItem != nullptr) choiceItem->Deselected();
    preview = false;
}

void ChoiceBehaviour::ShowOwned() {
    owned = true;
    priceButton->SetActive(false);
    adButton->SetActive(false);
    ownedText->SetActive(true);
}

// Takes no money; RoomManager::PurchaseAction does that. ShowOwned has to come before OnSelected,
// which activates the variant only when `owned` is true.
void ChoiceBehaviour::OnPurchased() {
    purchased->SetValue(true);
    Ambergrid::Variables::Variable::SavePrefs();
    ShowOwned();
    OnSelected();
}

void ChoiceBehaviour::OnWatched() {
    rewardedWatched->SetValue(true);
    Ambergrid::Variables::Variable::SavePrefs();
    ShowOwned();
    OnSelected();
}

// Without an ad manager just the first call is skipped; the event and the unlock still happen. The
// event carries the level before the current one, so 8 is sent as 7.
void ChoiceBehaviour::RewardedButtonAction() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    Corvane::Analytics::Event("item_rw_success", LevelCounter::Current() - 1);
    OnWatched();
}
