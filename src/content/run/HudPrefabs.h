#pragma once

namespace content::run {

// The run's overlay canvas (the HUD and the wallet on its root), the flying
// banknote and key icons and the tutorial hand's animator controller. Idempotent.
//
// The key bar waits off screen at x = 220 from the top-right corner; its three
// slots and the flying keys (created under the bar) share one anchor, as do
// the counter's icon and the flying banknotes (created under the canvas), so a
// slot's anchored position is where its icon lands.
void RegisterHudPrefabs();

}  // namespace content::run
