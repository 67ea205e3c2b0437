#pragma once

#include <string>
#include <vector>

#include "arcade_idle/houses/ArcadeIdleHouseItem.h"
#include "common/variables/BoolVariable.h"
#include "platform/core/Prefab.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/data/Sprite.h"

// A house of the arcade idle mode: a main item that completes it, side items,
// its map picture and scene content; complete and sold are kept in the store.
// Sell prices come from the remote lists at every load.
class ArcadeIdleHouse : public engine::DataAsset {
public:
    ArcadeIdleHouseItem* mainItem = nullptr;
    std::vector<ArcadeIdleHouseItem*> sideItems;
    engine::Sprite* houseMapSprite = nullptr;
    engine::Sprite* houseSprite = nullptr;
    engine::Sprite* nextHouseSprite = nullptr;
    std::string houseTitle;
    int index = 0;
    int sellPrice = 0;
    int sellPriceRW = 0;
    engine::PrefabRef houseTemplate = nullptr;
    Ambergrid::Variables::BoolVariable* houseCompleted = nullptr;
    Ambergrid::Variables::BoolVariable* houseSold = nullptr;

    BILLFOLD_REFLECT(ArcadeIdleHouse, mainItem, sideItems, houseMapSprite, houseSprite, nextHouseSprite, houseTitle,
                     index, sellPrice, sellPriceRW, houseTemplate, houseCompleted, houseSold)

    bool IsCompleted() const { return houseCompleted->Value(); }
    bool IsSold() const { return houseSold->Value(); }
    void SetRoomCompleted();
    void SetHouseSold();
};
