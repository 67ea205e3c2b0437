#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

namespace engine {
class Collider;
}
class DoorScript;

// Flies into a negative gate and puts a positive one in its place: a
// subtraction becomes an addition, a division a multiplication, by the same amount.
class DoorChanger : public Behaviour {
public:
    static constexpr float kRise = 5.5f;
    static constexpr float kFlightDuration = 0.75f;
    static constexpr float kLinger = 1.0f;

    // The gate it converts.
    Ref<DoorScript> doorScript;
    // The positive gate that replaces it.
    PrefabRef winDoor = nullptr;
    bool isTriggered = false;

    BILLFOLD_REFLECT(DoorChanger, winDoor, isTriggered)

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ChangeDoor();
};
