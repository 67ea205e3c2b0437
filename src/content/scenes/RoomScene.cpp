/*
 * Instantiates the room screen prefab, which must be registered before the lookup, and returns its
 * root and manager.
 */
#include "content/scenes/RoomScene.h"

#include "content/meta/RoomScreenPrefabs.h"
#include "meta/room_screen/RoomManager.h"

RoomScene BuildRoomScene() {
    RegisterRoomScreenPrefabs();
    RoomScene s;
    s.root = Instantiate(*Prefab::Find(kRoomScreenPrefab));
    s.manager = s.root->GetComponentInChildren<RoomManager>(true);
    return s;
}
