/*
 * Sets a house's completed and sold flags, saving preferences straight after each so progress
 * isn't left pending.
 */
#include "arcade_idle/houses/ArcadeIdleHouse.h"

#include "common/variables/Variable.h"

void ArcadeIdleHouse::SetRoomCompleted() {
    houseCompleted->SetValue(true);
    Ambergrid::Variables::Variable::SavePrefs();
}

void ArcadeIdleHouse::SetHouseSold() {
    houseSold->SetValue(true);
    Ambergrid::Variables::Variable::SavePrefs();
}
