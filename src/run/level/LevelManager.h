#pragma once

#include <vector>

#include "common/modules/Singleton.h"
#include "platform/Prelude.h"
#include "run/input/SwipeEventArgs.h"

namespace Ambergrid::Variables {
class BoolVariable;
class IntVariable;
}
namespace Events {
class EventContext;
}
namespace engine {
class Material;
}
class EnvironmentController;
class InputManager;
class LevelDataContainer;
class CanvasHandler;
class CollectibleUIHandler;
class MoveScript;

// Chooses, builds and starts the level for the current level number, ends
// and counts it at the finish, advances the level number and offers the exits.
class LevelManager : public Singleton<LevelManager> {
public:
    // Its first frame places the level; what stands beyond the finish (the
    // house, the minigame course) reads the level's finish line on theirs.
    static constexpr int kExecutionOrder = -200;

    Signal<LevelManager&> LevelLoadEvent;
    Signal<LevelManager&> LevelStartEvent;
    Signal<LevelManager&> LevelEndEvent;
    Ref<CanvasHandler> canvasHandler;
    Ref<CollectibleUIHandler> collectibleUIHandler;
    std::vector<LevelDataContainer*> levelDataContainers;
    Ref<GameObject> createdLevel;
    // The level counter, 1-based: the single source of the level number.
    Ambergrid::Variables::IntVariable* level = nullptr;
    Ref<EnvironmentController> environmentController;
    Ambergrid::Variables::IntVariable* levelMoneyAmount = nullptr;
    Ambergrid::Variables::BoolVariable* rateUsShown = nullptr;
    Ambergrid::Variables::IntVariable* levelMoneyMultiplier = nullptr;
    Events::EventContext* LevelCompletedEvent = nullptr;
    Events::EventContext* arcadeIdleStartedEvent = nullptr;
    bool isLevelCompleted = false;
    Ref<MoveScript> playerMovement;
    Ref<Transform> finishLine;
    engine::Material* platformMat = nullptr;
    bool subToSwipeEvent = false;
    bool leftSwipeTutorial = true;
    std::vector<Ref<Transform>> items;
    Ref<Transform> currentItem;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GenerateLevel();
    void CreateLevel();
    void LevelLoad();
    void LevelStart();
    void LevelEnd();
    void LevelCompleted();
    int CountMoney();
    void Win();
    void Lose();
    void GainMoney(int multiplier);
    void OnContinue();
    void ReloadScene();
    void RoomScene();
    void OnMinigameCompleted() {}

    // The container slot for a 0-based level index (level - 1).
    int GetCurrentLevelIndex(int currentLevelIndex);
    // The tier speed: the entry at `tier` of CHARACTER_SPEED_BY_LEVEL.
    static int GetLevelMovementSpeed(int tier);
    // 0 for level 1, 1 for 2-4, 2 for 5-9, 3 for 10-14, 4 from 15 on.
    static int SpeedTierOf(int levelNumber);
    int Level() const;

private:
    void OnFirstInputDown();
    void OnSwipe(const SwipeEventArgs& args);
    void StartArcadeIdle();
    void CollectLevelItems();
    void ApplyTierSpeed();
    CanvasHandler* Hud() const;
    CollectibleUIHandler* Wallet() const;

    ScopedConnection inputDown_;
    ScopedConnection swipe_;
    bool outOfRangeWarned_ = false;
    bool levelEnded_ = false;
};
