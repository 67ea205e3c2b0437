#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

// Holds two alternative gates (children 0 and 1) and flips between them every
// `time` seconds, starting with child 1.
class DiscoDoor : public Behaviour {
public:
    bool switchDoor = false;
    float time = 2.0f;

    BILLFOLD_REFLECT(DiscoDoor, switchDoor, time)

    void Start() override;

private:
    Routine Flip();
};
