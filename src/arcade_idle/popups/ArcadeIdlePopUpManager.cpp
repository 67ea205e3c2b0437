/*
 * Slides the panels in and out on request: an Activate call puts the content, a picture or an
 * amount, into the panel and then starts its slide, and a Deactivate call only starts the slide
 * out. A panel that is not assigned turns its calls into no-ops.
 */
#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"

#include <string>

namespace {

// The picture is set before the slide starts, so the panel does not come in showing the one from
// its previous use.
void SlideInWith(const Ref<ArcadeIdlePopUp>& popUp, engine::Sprite* sprite) {
    if (popUp == nullptr) return;
    popUp->SetImage(sprite);
    popUp->MoveIn();
}

void SlideOut(const Ref<ArcadeIdlePopUp>& popUp) {
    if (popUp != nullptr) popUp->MoveOut();
}

}  // namespace

void ArcadeIdlePopUpManager::ActivateMoneyPopUp(int amount) {
    if (moneyPopUp == nullptr) return;
    // A panel without its text still slides in. The number is written as plain digits, so 1500
    // shows without separators.
    if (moneyPopUp->moneyAmountText != nullptr) moneyPopUp->moneyAmountText->SetText(std::to_string(amount));
    moneyPopUp->MoveIn();
}

void ArcadeIdlePopUpManager::ActivateBuyItemPopUp(engine::Sprite* sprite) { SlideInWith(buyItemPopUp, sprite); }
void ArcadeIdlePopUpManager::ActivateUpgradeItemPopUp(engine::Sprite* sprite) { SlideInWith(upgradeItemPopUp, sprite); }
void ArcadeIdlePopUpManager::ActivateUpgradeHousePopUp(engine::Sprite* sprite) { SlideInWith(upgradeHousePopUp, sprite); }

void ArcadeIdlePopUpManager::DeactivateMoneyPopUp() {
    if (moneyPopUp != nullptr) moneyPopUp->MoveOut();
}
void ArcadeIdlePopUpManager::DeactivateBuyItemPopUp() { SlideOut(buyItemPopUp); }
void ArcadeIdlePopUpManager::DeactivateUpgradeItemPopUp() { SlideOut(upgradeItemPopUp); }
void ArcadeIdlePopUpManager::DeactivateUpgradeHousePopUp() { SlideOut(upgradeHousePopUp); }
