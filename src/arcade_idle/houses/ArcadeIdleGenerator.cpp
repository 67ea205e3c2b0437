/*
 * Chooses the first uncompleted house in list order, instantiates its template past the finish
 * line and settles completed but unsold houses. Start sets sell prices first because the settling
 * step pays them out. Later, SpawnNewHouse repeats the choice and placement without repricing or
 * settling.
 */
#include "arcade_idle/houses/ArcadeIdleGenerator.h"

#include "arcade_idle/LevelWallet.h"
#include "run/level/LevelManager.h"
#include "services/RCW.h"

void ArcadeIdleGenerator::Start() {
    AssignSellPrices();
    UpdateCurrentHouse();
    PlaceCurrentHouse();
    SellForgottenHouses();
}

void ArcadeIdleGenerator::AssignSellPrices() {
    houseSellPrices = RCW::List(&RCW::HOUSE_SELL_PRICES, houses.size());
    houseSellPricesRw = RCW::List(&RCW::HOUSE_SELL_PRICES_RW, houses.size());
    for (std::size_t i = 0; i < houses.size(); ++i) {
        // A remote list shorter than the house list leaves the remaining houses' prices untouched.
        if (i < houseSellPrices.size()) houses[i]->sellPrice = houseSellPrices[i];
        if (i < houseSellPricesRw.size()) houses[i]->sellPriceRW = houseSellPricesRw[i];
    }
}

ArcadeIdleHouse* ArcadeIdleGenerator::UpdateCurrentHouse() {
    currentHouse = nullptr;
    for (ArcadeIdleHouse* house : houses) {
        if (!house->IsCompleted()) {
            currentHouse = house;
            break;
        }
    }
    return currentHouse;
}

void ArcadeIdleGenerator::PlaceCurrentHouse() {
    LevelManager* level = LevelManager::Instance();
    const Vector3 finish = level != nullptr && level->finishLine != nullptr ? level->finishLine->position() : Vec3::zero;
    const Vector3 at = finish + Vec3::forward * kBehindFinish;
    // The empty area stands in both when every house is complete and when the current one has no
    // template.
    if (currentHouse != nullptr && currentHouse->houseTemplate != nullptr) {
        currentHouseObject = engine::Instantiate(*currentHouse->houseTemplate, at, engine::QuaternionIdentity());
    } else if (emptyArea != nullptr) {
        engine::Instantiate(*emptyArea, at, engine::QuaternionIdentity());
    }
}

void ArcadeIdleGenerator::SellForgottenHouses() {
    for (ArcadeIdleHouse* house : houses) {
        if (!house->IsCompleted() || house->IsSold()) continue;
        if (lastMapPointIndex != nullptr) lastMapPointIndex->SetValue(lastMapPointIndex->Value() + 1);
        // The sold flag is saved before the payout, so a later load skips this house.
        house->SetHouseSold();
        CreditLevelWallet(house->sellPrice);
    }
}

// The finished house must already be marked completed, or the same one is chosen again.
void ArcadeIdleGenerator::SpawnNewHouse() {
    if (currentHouseObject != nullptr) currentHouseObject->SetActive(false);
    UpdateCurrentHouse();
    PlaceCurrentHouse();
}
