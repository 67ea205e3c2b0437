/*
 * Records a skin as owned and saves that at once.
 */
#include "shop/ShopItem.h"

#include "common/variables/Variable.h"

void ShopItem::SetUnlocked() {
    unlocked->SetValue(true);
    Ambergrid::Variables::Variable::SavePrefs();
}
