#pragma once

#include "platform/Prelude.h"

// The root of a room's 3D base.
class RoomBehaviour : public engine::Behaviour {
public:
    void Move(Vector3 targetPos);
};
