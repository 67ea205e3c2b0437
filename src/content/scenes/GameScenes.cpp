/*
 * Supplies the level list and registers the builders that fill the boot, main and room scenes when
 * they load. The main scene's builder keeps the level source and calls it afresh on each load.
 */
#include "content/scenes/GameScenes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/scenes/BootScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/RoomScene.h"
#include "content/scenes/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "run/level/LevelDataContainer.h"

std::vector<LevelDataContainer*> ShippedLevels() {
    // The sort below compares names as text, so the zero padding matters: Level02 comes before
    // Level10, but an unpadded Level2 would come after it.
    std::vector<LevelDataContainer*> levels = engine::Resources::LoadAll<LevelDataContainer>("Levels");
    // Files are named by their place in play: Level01, Level02, ...
    std::sort(levels.begin(), levels.end(),
              [](const LevelDataContainer* a, const LevelDataContainer* b) { return a->name() < b->name(); });
    return levels;
}

void RegisterGameScenes(engine::Engine& engine, LevelSource levels) {
    if (&engine != &engine::Engine::Current()) throw std::logic_error("RegisterGameScenes: not the current engine");
    // The boot scene stands for all three: once it is listed, a repeated call changes nothing and
    // its level source is dropped.
    if (engine::SceneManager::BuildIndexOf(kBootScene) >= 0) return;
    RegisterMainScenePrefabs();
    engine::SceneManager::AddToBuild(std::string(kBootScene), [](engine::Scene&) { BuildBootScene(); });
    engine::SceneManager::AddToBuild(std::string(kMainScene), [levels = std::move(levels)](engine::Scene&) {
        MainSceneDef def;
        if (levels) def.levelDataContainers = levels();
        BuildMainScene(def);
    });
    engine::SceneManager::AddToBuild(std::string(kRoomScene), [](engine::Scene&) { BuildRoomScene(); });
}
