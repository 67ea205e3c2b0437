#pragma once
#include "platform/Prelude.h"

class RoomManager;

struct RoomScene {
    GameObject* root = nullptr;
    RoomManager* manager = nullptr;
};

// The room decoration scene: the room screen's rig, left back to "Main".
RoomScene BuildRoomScene();
