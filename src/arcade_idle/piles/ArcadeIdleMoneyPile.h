#pragma once

#include "platform/Prelude.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

// A pile of money in a house that pays into the wallet after a rewarded video.
class ArcadeIdleMoneyPile : public engine::Behaviour {
public:
    static constexpr float kCollectTime = 0.25f;

    Ref<engine::Image> frameImage;
    Ref<engine::Collider> areaCol;
    // What it pays; set when the walker arrives.
    int amount = 0;

    void SwitchColor(Color targetColor);
    void SetAmount(int value);
    // Hides the frame, stops being found and shrinks away, then is destroyed.
    void GetItem();
};
