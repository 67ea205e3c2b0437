#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

#include "meta/rooms/LevelEndRoomItem.h"

// On the root of every room item model: the catalogue item it shows, and the
// pop, grow and shrink animations of the variant chooser.
class RoomItem : public engine::Behaviour {
public:
    LevelEndRoomItem* levelEndRoomItem = nullptr;

    BILLFOLD_REFLECT(RoomItem, levelEndRoomItem)

    void Selected();
    void Reset();
    void Appear();
    void Deselected();
};
