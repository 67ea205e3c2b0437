/*
 * Keeps the panel's keys: each opened chest spends one, the last brings up the reward button, and
 * claiming refills them and changes the prize picture. Disabling the panel resets its chests and
 * key icons.
 */
#include "meta/bonus/ChestHandler.h"

#include "common/variables/Variable.h"
#include "shop/ShopItem.h"

int ChestHandler::KeyCount() const {
    return chestKeyCount != nullptr ? chestKeyCount->Value() : 0;
}

bool ChestHandler::UseKey() {
    const int held = KeyCount();
    // Also covers a missing counter, which reads as zero keys, so the counter can be used
    // unchecked below.
    if (held <= 0) return false;
    // Keys picked up on the track can outnumber the slots: only a slot that exists is hidden.
    const auto slot = static_cast<std::size_t>(held - 1);
    // With 3 held, slot 2 is hidden; with 5 held, slot 4 is past three icons and none changes.
    if (slot < keys.size()) {
        if (GameObject* icon = keys[slot].Get()) icon->SetActive(false);
    }
    chestKeyCount->SetValue(held - 1);
    Ambergrid::Variables::Variable::SavePrefs();
    if (held - 1 == 0) SetRewardButton(true);
    return true;
}

void ChestHandler::ClaimKeys() {
    if (chestKeyCount != nullptr) chestKeyCount->SetValue(kKeySlots);
    isAddWatched = true;
    ShowKeys();
    Ambergrid::Variables::Variable::SavePrefs();
}

engine::Sprite* ChestHandler::DecidePrize() const {
    if (isAddWatched && shopItem != nullptr) return shopItem->itemButtonSprite;
    return money;
}

void ChestHandler::SetRewardButton(bool active) {
    if (GameObject* go = rewardButton.Get()) go->SetActive(active);
}

void ChestHandler::OnDisable() {
    ResetChestButtonsEvent.Emit();
    ShowKeys();
}

void ChestHandler::ShowKeys() {
    for (const Ref<GameObject>& key : keys) {
        if (GameObject* icon = key.Get()) icon->SetActive(true);
    }
}
