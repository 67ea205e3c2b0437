#pragma once
#include <functional>
#include <vector>

namespace engine {
class Engine;
}
class LevelDataContainer;

// Where the level scene takes its levels from, asked at every load.
using LevelSource = std::function<std::vector<LevelDataContainer*>()>;

// The shipped levels in play order.
std::vector<LevelDataContainer*> ShippedLevels();

// Fills the engine's build list: 0 "Boot", 1 "Main", 2 "Room". Call once per
// engine, after the game's content is registered; load "Boot" to start.
void RegisterGameScenes(engine::Engine& engine, LevelSource levels = ShippedLevels);
