#pragma once
#include <deque>

#include <fmt/format.h>

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "common/events/EventContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "run/stack/StackHandler.h"

namespace Events {
class VoidEvent;
}
namespace engine {
class Animator;
}
class CameraBehaviour;
class MinigameCharacterController;
class MinigameGenerator;
class MinigameMoney;
class MinigameObstacle;
class MinigamePlatformArea;

// The money-drop minigame: when the level is completed the carried bills fly
// into one tower, the couple climbs on top and rides it along the course. The
// tower sinks as the couple advances, dropping a bill every moneyDistance;
// walls lower than the tower cost bills, higher ones block the couple. Once
// the tower has sunk, minigameCompletedEvent is sent.
class MinigameController : public Behaviour {
public:
    // After the library's modules: the step that repeats a pulse next frame then does wait a frame.
    static constexpr int kExecutionOrder = 100;

    Ref<Transform> characterHolder;
    // Replaced by the game manager's finish line when the level completes.
    Ref<Transform> startPoint;
    Ref<CameraBehaviour> cameraBehaviour;
    Ref<MinigameCharacterController> characterController;
    Ref<MinigameGenerator> generator;
    // The hand lists as they stood when the tower was built, bottom first.
    StackHandler::HandList rightStack;
    StackHandler::HandList leftStack;
    float moneyVerticalGap = 0.3f;
    // Bill thickness + moneyVerticalGap: what one bill stands for in height.
    float heightforTile = 0.0f;
    // Tower sinking per unit of forward movement.
    float movementRatio = 0.0f;
    Events::EventContext* levelCompletedEvent = nullptr;
    Events::EventContext* minigameCompletedEvent = nullptr;
    Ref<Transform> manT;
    Ref<Transform> womanT;
    Ref<Transform> cameraFollowObject;
    // The tower's top; the man stands on it and the tower's bills hang from it.
    Ref<Transform> mainStackObject;
    // The tower's bills, bottom first.
    std::deque<Ref<MinigameMoney>> money;
    float moneyDistance = 1.0f;
    int count = 0;
    bool active = false;
    LayerMask obstacleLayer;
    engine::RaycastHit hit;
    int releaseMoneyCount = 0;
    Ref<Transform> currentPlatformAreaT;
    Ref<MinigamePlatformArea> currentPlatformArea;
    int currentPlatformAreaIndex = 0;
    float platformAreaCheckLength = 0.0f;
    Color paColor1 = Color::white();
    Color paColor2 = Color::white();
    float rayWidth = 1.55f;
    float rayDistance = 0.85f;
    Ref<engine::Animator> womanAnim;
    Ref<engine::Animator> manAnim;
    PrefabRef confettiParticle = nullptr;
    float movingDownScale = 1.0f;
    // Several bills went at a wall and no single drop has followed yet.
    bool lostStack = false;

    BILLFOLD_REFLECT(MinigameController, characterHolder, cameraFollowObject, mainStackObject, moneyVerticalGap,
                     levelCompletedEvent, minigameCompletedEvent, moneyDistance, obstacleLayer, paColor1, paColor2,
                     rayWidth, rayDistance, confettiParticle)

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the tower at once from the hand lists, without the camera switch
    // and the move to the finish line.
    void Init();
    void ReleaseMoney(int amount);

    // Half a bill's thickness: the bottom bill's height above the holder.
    static constexpr float StartHeight() { return StackHandler::stackThickness * 0.5f; }

private:
    void OnLevelCompleted(Events::VoidEvent& evt);
    void SetStacks();
    void PositionMoney();
    void AddToTower(Stack& bill, bool right, int k, Vector3 holderPosition);
    void OnMoneyArrived(Transform& bill);
    void WalkIn(int towerSize);
    void OnWomanArrived(int towerSize);
    void OnManArrived();
    void CheckPlatformArea(float z);
    void CheckObstacles();
    void ObstacleTest();
    MinigameObstacle* ObstacleOf(engine::Collider* collider);
    float ForwardSpeed() const;
    void EndMinigame();

    bool listening_ = false;
    bool towerBuilt_ = false;
    // The wall last hit: a blocking wall is hit every frame.
    Ref<engine::Collider> lastHitCollider_;
    Ref<MinigameObstacle> lastHitObstacle_;
    // Reused for the per-frame position line, so logging it allocates nothing.
    fmt::memory_buffer logLine_;
};
