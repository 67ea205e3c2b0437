/*
 * Records an item's progress in its preference-backed variables and builds the model of its active
 * variant. Each setter changes one variable and then calls SavePrefs.
 */
#include "meta/rooms/LevelEndRoomItem.h"

#include "common/variables/Variable.h"
#include "meta/rooms/RoomItem.h"

using Ambergrid::Variables::Variable;

void LevelEndRoomItem::SetPlaced() {
    placed->SetValue(true);
    Variable::SavePrefs();
}

void LevelEndRoomItem::SetUnlocked() {
    unlocked->SetValue(true);
    Variable::SavePrefs();
}

void LevelEndRoomItem::SetPurchased() {
    purchased->SetValue(true);
    Variable::SavePrefs();
}

void LevelEndRoomItem::SetRewardedWatched() {
    rewardedWatched->SetValue(true);
    Variable::SavePrefs();
}

void LevelEndRoomItem::SetActiveItemIndex(int index) {
    activeItemIndex->SetValue(index);
    Variable::SavePrefs();
}

RoomItem* LevelEndRoomItem::ShowActiveItem(Transform& parent) const {
    // The stored index must lie within itemTemplates and its entry must be set, because both are
    // used here without a test.
    const engine::Prefab& prefab = *itemTemplates[static_cast<std::size_t>(activeItemIndex->Value())];
    return engine::Instantiate(prefab, &parent)->GetComponent<RoomItem>();
}
