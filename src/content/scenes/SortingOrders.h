#pragma once

// Overlay canvases the scene builders make themselves; the prefabs carry
// their own (HUD 10, arcade idle and lottery 15, level skip 16, start screen
// and level end 20, naming 25, shop 30, chests 35, house map 40, loading 90),
// and the screen fade covers them all at 10000.
inline constexpr int kVibrationToggleSortingOrder = 12;  // over the HUD, under every pop-up
inline constexpr int kBannerBackdropSortingOrder = 95;   // the strip behind the banner, over the game
