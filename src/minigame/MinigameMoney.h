#pragma once
#include "platform/Prelude.h"

// Added to a bill when it joins the minigame tower: turns it over and widens
// it as it flies in.
class MinigameMoney : public Behaviour {
public:
    // Half a turn about the forward axis (right-hand bills one way, left-hand
    // bills the other) after `delay`; 0.3 s later the bill widens to 1.5.
    void Rotate(bool right, float delay);
};
