#pragma once

#include <string>

#include "arcade_idle/houses/HouseItemType.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/data/Sprite.h"

// One item of a house and the player's progress on it, kept in four bound
// variables. Priced items get their price from the remote list at every load.
class ArcadeIdleHouseItem : public engine::DataAsset {
public:
    HouseItemType itemType = HouseItemType::Priced;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* upgradedItemSprite = nullptr;
    int price = 0;
    std::string itemTitle;
    Ambergrid::Variables::BoolVariable* unlocked = nullptr;
    Ambergrid::Variables::BoolVariable* purchased = nullptr;
    Ambergrid::Variables::BoolVariable* upgraded = nullptr;
    Ambergrid::Variables::IntVariable* spentMoney = nullptr;

    BILLFOLD_REFLECT(ArcadeIdleHouseItem, itemType, itemSprite, upgradedItemSprite, price, itemTitle, unlocked,
                     purchased, upgraded, spentMoney)

    bool IsUnlocked() const { return unlocked->Value(); }
    bool IsPurchased() const { return purchased->Value(); }
    bool IsUpgraded() const { return upgraded->Value(); }
    int SpentMoney() const { return spentMoney->Value(); }

    void SetUnlocked();
    void SetPurchased();
    void SetUpgraded();
    // Adds to the money spent, in the preference store but unsaved (see
    // ArcadeIdleManager::SaveTransfer).
    void UpdateSpentMoney(int amount);
    // True (and marked bought, with its event) once the money spent reaches the price.
    bool CheckItemPurchased();
};
