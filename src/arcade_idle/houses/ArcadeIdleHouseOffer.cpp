/*
 * Shows a completed house's two prices and credits the chosen one to the level wallet. SetPrices
 * must run before either sale method, since they pay the amounts it stored, and those start at 0.
 */
#include "arcade_idle/houses/ArcadeIdleHouseOffer.h"

#include <string>

#include "arcade_idle/LevelWallet.h"
#include "services/VideoIconShake.h"

void ArcadeIdleHouseOffer::SetPrices(int price, int priceRw) {
    sellPrice = price;
    sellPriceRw = priceRw;
    if (housePriceText != nullptr) housePriceText->SetText(std::to_string(price));
    if (sellPriceText != nullptr) sellPriceText->SetText(std::to_string(price));
    if (sellPriceRwText != nullptr) sellPriceRwText->SetText(std::to_string(priceRw));
    if (rwIconShake != nullptr) rwIconShake->ShakeIcon();
}

void ArcadeIdleHouseOffer::SellHouse() { CreditLevelWallet(sellPrice); }

void ArcadeIdleHouseOffer::SellHouseRW() { CreditLevelWallet(sellPriceRw); }

void ArcadeIdleHouseOffer::SetHouseImage(engine::Sprite* sprite) {
    if (houseImage != nullptr) houseImage->SetSprite(sprite);
}

// Switches the plain sell button alone; the rewarded button keeps its state.
void ArcadeIdleHouseOffer::DisableButtons() {
    if (sellButton != nullptr) sellButton->SetInteractable(false);
}

void ArcadeIdleHouseOffer::EnableButtons() {
    if (sellButton != nullptr) sellButton->SetInteractable(true);
}
