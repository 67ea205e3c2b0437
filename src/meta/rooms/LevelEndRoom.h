#pragma once

#include <string>
#include <vector>

#include "common/variables/BoolVariable.h"
#include "meta/rooms/LevelEndRoomItem.h"
#include "platform/core/Prefab.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

// A room of the decoration game: its items in unlock order and its 3D base.
class LevelEndRoom : public engine::DataAsset {
public:
    std::vector<LevelEndRoomItem*> items;
    engine::PrefabRef roomBaseTemplate = nullptr;
    int unlockedItemIndex = 0;
    std::string roomName;
    Ambergrid::Variables::BoolVariable* roomCompleted = nullptr;

    BILLFOLD_REFLECT(LevelEndRoom, items, roomBaseTemplate, unlockedItemIndex, roomName, roomCompleted)

    // Items both unlocked and placed; since items unlock in order, also the
    // index of the next one to unlock.
    int GetUnlockedItemIndex();
    int GetLastPlacetItemIndex() const;
    bool IsCompleted() const { return roomCompleted->Value(); }
    void SetRoomCompleted();
};
