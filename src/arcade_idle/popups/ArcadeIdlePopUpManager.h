/*
 * Gathers one money panel and three picture panels behind a call to show and a call to hide each.
 * The panels are independent: showing one does not hide another, so a caller that wants a single
 * panel on screen has to close the previous one itself.
 */
#pragma once

#include "arcade_idle/popups/ArcadeIdleMoneyPopUp.h"
#include "arcade_idle/popups/ArcadeIdlePopUp.h"
#include "platform/Prelude.h"
#include "platform/data/Sprite.h"

// The four panels of the arcade idle mode, shown and hidden by the mode.
class ArcadeIdlePopUpManager : public engine::Behaviour {
public:
    Ref<ArcadeIdleMoneyPopUp> moneyPopUp;
    Ref<ArcadeIdlePopUp> buyItemPopUp;
    Ref<ArcadeIdlePopUp> upgradeItemPopUp;
    Ref<ArcadeIdlePopUp> upgradeHousePopUp;

    void ActivateMoneyPopUp(int amount);
    void ActivateBuyItemPopUp(engine::Sprite* sprite);
    void ActivateUpgradeItemPopUp(engine::Sprite* sprite);
    void ActivateUpgradeHousePopUp(engine::Sprite* sprite);
    void DeactivateMoneyPopUp();
    void DeactivateBuyItemPopUp();
    void DeactivateUpgradeItemPopUp();
    void DeactivateUpgradeHousePopUp();
};
