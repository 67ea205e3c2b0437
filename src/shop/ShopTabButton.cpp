/*
 * Swaps which of a tab's two looks is shown, skipping a look that is not set.
 */
#include "shop/ShopTabButton.h"

void ShopTabButton::OnSelected() {
    if (activeButton != nullptr) activeButton->SetActive(false);
    if (deactiveButton != nullptr) deactiveButton->SetActive(true);
}

void ShopTabButton::OnDeselected() {
    if (activeButton != nullptr) activeButton->SetActive(true);
    if (deactiveButton != nullptr) deactiveButton->SetActive(false);
}
