#pragma once

#include <string>
#include <vector>

class LevelDataContainer;

// The authored levels: one file per level under assets/levels (LevelNN.json,
// a LevelLayout), one prefab per file ("Level/NN") that builds the level from
// it, and one LevelDataContainer per level under Resources/Levels naming
// that prefab.
namespace content::levels {

inline constexpr int kLevelCount = 40;

// "Level/07" for level 7.
std::string LevelPrefabName(int levelNumber);
// "levels/Level07", relative to the asset root.
std::string LevelFilePath(int levelNumber);

// The level file type, its check for the asset validation, the level prefabs
// (read their file from the current engine's assets when built) and the
// scenery sets. Idempotent.
void RegisterLevelContent();

// The level containers of Resources/Levels, the first level first: what the
// level manager's `levelDataContainers` holds.
std::vector<LevelDataContainer*> LoadLevelContainersInPlayOrder();

}  // namespace content::levels
