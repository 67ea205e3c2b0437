/*
 * Applies the look of one shop grid button. The lock state and the selection marks are set
 * independently, so the caller must combine them: ShopManager releases buttons before it selects
 * one.
 */
#include "shop/ShopItemBehaviour.h"

void ShopItemBehaviour::Activate() {
    // Interactability and lock picture change together, so a locked skin cannot be pressed.
    if (itemButton != nullptr) itemButton->SetInteractable(true);
    if (lockImage != nullptr) lockImage->gameObject().SetActive(false);
}

void ShopItemBehaviour::Deactivate() {
    if (itemButton != nullptr) itemButton->SetInteractable(false);
    if (lockImage != nullptr) lockImage->gameObject().SetActive(true);
}

void ShopItemBehaviour::SetItemImage(engine::Sprite* sprite) {
    if (coupleImage != nullptr) coupleImage->SetSprite(sprite);
}

void ShopItemBehaviour::OnItemSelected() {
    if (selectedImage != nullptr) selectedImage->SetActive(true);
    if (activeImage != nullptr) activeImage->SetActive(true);
}

void ShopItemBehaviour::ReleaseItem() {
    if (selectedImage != nullptr) selectedImage->SetActive(false);
    if (activeImage != nullptr) activeImage->SetActive(false);
}
