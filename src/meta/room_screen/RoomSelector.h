#pragma once

#include <functional>

#include "platform/Prelude.h"

// The two paging buttons of the room screen.
class RoomSelector : public engine::Behaviour {
public:
    Ref<GameObject> rightButton;
    Ref<GameObject> leftButton;
    std::function<void(int)> buttonPressed;

    void Init(std::function<void(int)> callback) { buttonPressed = std::move(callback); }
    // Hides the button that would page past either end (both for a single room).
    void CheckRoomNumber(int totalRoomCount, int currentRoomNumber);
    // The buttons' authored values are the paging directions, -1 and +1.
    void OnButtonPressed(int value);
};
