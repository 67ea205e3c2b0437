/*
 * Finds the wallet through the current level manager on each call and keeps no pointer; without a
 * manager or wallet, crediting does nothing.
 */
#include "arcade_idle/LevelWallet.h"

#include "run/level/LevelManager.h"
#include "run/wallet/CollectibleUIHandler.h"

CollectibleUIHandler* LevelWallet() {
    LevelManager* level = LevelManager::Instance();
    return level != nullptr ? level->collectibleUIHandler.Get() : nullptr;
}

void CreditLevelWallet(int amount) {
    if (CollectibleUIHandler* wallet = LevelWallet()) wallet->UpdateDollar(amount);
}
