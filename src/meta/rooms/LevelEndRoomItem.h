#pragma once

#include <string>
#include <vector>

#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "meta/rooms/IRoomItem.h"
#include "platform/Prelude.h"
#include "platform/core/Prefab.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/data/Sprite.h"

class RoomItem;


// One item of a room: a picture and a 3D model per variant, the unlock count,
// the price of the priced variant, and five flags kept in the preference store.
// `purchased` and `rewardedWatched` are shared by all variants of the item.
class LevelEndRoomItem : public engine::DataAsset, public IRoomItem {
public:
    std::vector<engine::Sprite*> itemSprites;
    std::vector<engine::Sprite*> itemBGSprites;
    std::vector<engine::PrefabRef> itemTemplates;
    int levelCountToUnlock = 1;
    int price = 0;
    std::string itemTitle;
    Ambergrid::Variables::BoolVariable* placed = nullptr;
    Ambergrid::Variables::BoolVariable* unlocked = nullptr;
    Ambergrid::Variables::BoolVariable* purchased = nullptr;
    Ambergrid::Variables::BoolVariable* rewardedWatched = nullptr;
    Ambergrid::Variables::IntVariable* activeItemIndex = nullptr;

    BILLFOLD_REFLECT(LevelEndRoomItem, itemSprites, itemBGSprites, itemTemplates, levelCountToUnlock, price,
                     itemTitle, placed, unlocked, purchased, rewardedWatched, activeItemIndex)

    void ShowItem() override {}
    void HideItem() override {}

    bool IsPlaced() const { return placed->Value(); }
    bool IsUnlocked() const { return unlocked->Value(); }

    void SetPlaced();
    void SetUnlocked();
    void SetPurchased();
    void SetRewardedWatched();
    void SetActiveItemIndex(int index);

    engine::Sprite* GetUnlockSprite() const { return itemSprites[0]; }
    engine::Sprite* GetUnlockSpriteBG() const { return itemBGSprites[0]; }

    // Builds the active variant's model under `parent`.
    RoomItem* ShowActiveItem(Transform& parent) const;
};
