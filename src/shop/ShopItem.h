#pragma once

#include "common/variables/BoolVariable.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/data/Sprite.h"

// One skin of a catalogue: whether it is owned (kept in the store) and the
// pictures the shop, the offer and the grid show of it.
class ShopItem : public engine::DataAsset {
public:
    Ambergrid::Variables::BoolVariable* unlocked = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* itemOfferSprite = nullptr;
    engine::Sprite* itemButtonSprite = nullptr;
    engine::Sprite* itemButtonClosedSprite = nullptr;

    BILLFOLD_REFLECT(ShopItem, unlocked, itemSprite, itemOfferSprite, itemButtonSprite, itemButtonClosedSprite)

    bool IsUnlocked() const { return unlocked != nullptr && unlocked->Value(); }
    void SetUnlocked();
};
