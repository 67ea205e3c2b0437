/*
 * Ties three room data classes to the string names by which the asset loader can look them up.
 */
#include "meta/MetaTypes.h"

#include "meta/rooms/LevelEndRoom.h"
#include "meta/rooms/LevelEndRoomItem.h"
#include "meta/rooms/RoomItem.h"
#include "platform/data/Reflect.h"

void RegisterMetaTypes() {
    engine::RegisterType<LevelEndRoom>("LevelEndRoom");
    engine::RegisterType<LevelEndRoomItem>("LevelEndRoomItem");
    engine::RegisterType<RoomItem>("RoomItem");
}
