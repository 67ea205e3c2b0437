#pragma once

#include <vector>

#include "arcade_idle/houses/ArcadeIdleHouse.h"
#include "common/variables/IntVariable.h"
#include "platform/Prelude.h"
#include "platform/core/Prefab.h"

// Picks the first house not yet complete and places it behind the finish
// line; at load it prices the houses from the remote sell lists and pays out
// houses completed earlier but never sold.
class ArcadeIdleGenerator : public engine::Behaviour {
public:
    // Before the item areas and the mode read the current house.
    static constexpr int kExecutionOrder = -100;
    static constexpr float kBehindFinish = 2.0f;

    std::vector<ArcadeIdleHouse*> houses;
    ArcadeIdleHouse* currentHouse = nullptr;
    Ref<GameObject> currentHouseObject;
    engine::PrefabRef emptyArea = nullptr;
    Ambergrid::Variables::IntVariable* lastMapPointIndex = nullptr;
    std::vector<int> houseSellPrices;
    std::vector<int> houseSellPricesRw;

    void Start() override;

    void SpawnNewHouse();
    ArcadeIdleHouse* UpdateCurrentHouse();

private:
    void AssignSellPrices();
    void PlaceCurrentHouse();
    void SellForgottenHouses();
};
