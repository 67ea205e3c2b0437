#pragma once

// The game's own layers, named once at start-up (after the engine's built-in
// 0..5). Scene builders and prefab recipes use these numbers; physics and ray
// casts filter on them.
namespace content::layers {

inline constexpr int kPlayer = 6;    // the couple and what follows them
inline constexpr int kMoney = 7;     // bills: they never test against each other
inline constexpr int kObstacle = 8;  // walls of the money-drop course
inline constexpr int kItem = 9;      // tappable room and house items
inline constexpr int kTrack = 10;    // gates, hazards and track triggers
inline constexpr int kArea = 11;     // arcade idle item areas and money piles the walker stands in

// Names the layers (the names are the process's). Idempotent.
void NameGameLayers();
// Names the layers and sets which pairs of them interact, in the current
// engine. Idempotent; call once per engine.
void RegisterGameLayers();

}  // namespace content::layers
