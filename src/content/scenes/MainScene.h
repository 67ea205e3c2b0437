#pragma once
#include <vector>

#include "content/arcade_idle/ArcadeIdleRig.h"
#include "content/minigame/MinigameRig.h"
#include "content/scenes/CameraRig.h"
#include "platform/Prelude.h"

namespace engine {
class Button;
class PathFollower;
class SplinePath;
}  // namespace engine
class CanvasHandler;
class CharacterNamer;
class ChestHandler;
class CollectibleUIHandler;
class GameLoadingBar;
class GameManager;
class HapticManager;
class InputManager;
class LevelDataContainer;
class LevelEndCanvasBehaviour;
class LevelManager;
class LevelStartCanvasBehaviour;
class LotteryScript;
class MapHandler;
class MoveScript;
class PlayerCharacterScript;
class ShopManager;
class SkipLevelRw;

// What the level scene is built from: the authored levels in play order.
struct MainSceneDef {
    std::vector<LevelDataContainer*> levelDataContainers;
};

// The level scene's wired parts, as its builder made them.
struct MainScene {
    LevelManager* levelManager = nullptr;
    GameManager* game = nullptr;
    InputManager* input = nullptr;
    engine::SplinePath* path = nullptr;
    Transform* couple = nullptr;
    engine::PathFollower* follower = nullptr;
    MoveScript* move = nullptr;
    PlayerCharacterScript* leftCharacter = nullptr;
    PlayerCharacterScript* rightCharacter = nullptr;
    CameraRig camera;
    CanvasHandler* hud = nullptr;
    CollectibleUIHandler* wallet = nullptr;
    LevelStartCanvasBehaviour* startScreen = nullptr;
    engine::Button* playButton = nullptr;
    LevelEndCanvasBehaviour* levelEnd = nullptr;
    ShopManager* shop = nullptr;
    CharacterNamer* namer = nullptr;
    ChestHandler* chests = nullptr;
    LotteryScript* lottery = nullptr;
    SkipLevelRw* skipLevel = nullptr;
    GameLoadingBar* loading = nullptr;
    MapHandler* map = nullptr;
    HapticManager* haptics = nullptr;
    engine::Button* vibrationToggle = nullptr;
    ArcadeIdleRig arcadeIdle;
    // Null members when the level has no minigame.
    MinigameRig minigame;
};

// Registers every prefab the level scene instantiates. Idempotent.
void RegisterMainScenePrefabs();
// Builds the level scene for the level counter as it stands, in the active
// scene; the level itself is made on the level manager's first frame.
MainScene BuildMainScene(const MainSceneDef& def);
