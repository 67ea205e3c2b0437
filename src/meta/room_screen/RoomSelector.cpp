/*
 * Shows both paging buttons, then hides those with nowhere to go, and forwards presses to the
 * registered callback.
 */
#include "meta/room_screen/RoomSelector.h"

// Numbers start at 1: of three rooms, 1 hides left, 3 hides right.
void RoomSelector::CheckRoomNumber(int totalRoomCount, int currentRoomNumber) {
    rightButton->SetActive(true);
    leftButton->SetActive(true);
    if (totalRoomCount <= 1) {
        rightButton->SetActive(false);
        leftButton->SetActive(false);
    } else if (currentRoomNumber == 1) {
        leftButton->SetActive(false);
    } else if (currentRoomNumber == totalRoomCount) {
        rightButton->SetActive(false);
    }
}

void RoomSelector::OnButtonPressed(int value) {
    Debug::Log("Pressed");
    if (buttonPressed) buttonPressed(value);
}
