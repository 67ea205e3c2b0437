#pragma once

#include <vector>

#include "arcade_idle/houses/ArcadeIdleHouseItem.h"
#include "platform/Prelude.h"

class ArcadeIdleGenerator;

// Prices every priced side item and every main item from one remote list, in
// house order, so prices rise across the whole game.
class ArcadeIdlePriceSetter : public engine::Behaviour {
public:
    // Before the generator places the house whose areas show the prices.
    static constexpr int kExecutionOrder = -110;

    Ref<ArcadeIdleGenerator> generator;
    std::vector<ArcadeIdleHouseItem*> items;
    ArcadeIdleHouseItem* item = nullptr;

    void Start() override;
};
