/*
 * Counts a room's items by their state and records the room's completion.
 */
#include "meta/rooms/LevelEndRoom.h"

#include "common/variables/Variable.h"

// Returns a count, not a position, and stores it too; placed items that are not unlocked are left
// out.
int LevelEndRoom::GetUnlockedItemIndex() {
    int count = 0;
    for (const LevelEndRoomItem* item : items) {
        if (item->IsUnlocked() && item->IsPlaced()) ++count;
    }
    unlockedItemIndex = count;
    return count;
}

int LevelEndRoom::GetLastPlacetItemIndex() const {
    int count = 0;
    for (const LevelEndRoomItem* item : items) {
        if (item->IsPlaced()) ++count;
    }
    return count;
}

void LevelEndRoom::SetRoomCompleted() {
    roomCompleted->SetValue(true);
    Ambergrid::Variables::Variable::SavePrefs();
}
