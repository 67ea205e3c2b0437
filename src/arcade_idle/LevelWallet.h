#pragma once

class CollectibleUIHandler;

// The wallet of the level scene, as the level manager holds it (null when the
// scene has none).
CollectibleUIHandler* LevelWallet();
// Credits `amount` to the level's wallet, if there is one.
void CreditLevelWallet(int amount);
