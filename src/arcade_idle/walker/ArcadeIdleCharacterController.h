#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine
class ArcadeIdleItemArea;
class ArcadeIdleMoneyPile;

// The walker of the arcade idle mode: a floating stick (drag anywhere, the
// anchor trails the finger by at most maxDistance) drives its rigid body over
// the floor, and an overlap test every 0.25 s reports the item areas and money
// piles it stands in, and when it leaves them.
class ArcadeIdleCharacterController : public Behaviour {
public:
    static constexpr float kCheckInterval = 0.25f;
    static constexpr float kCheckRadius = 2.5f;
    static constexpr float kAvailableDelay = 0.2f;
    static constexpr int kWalkingState = 3;
    static constexpr int kStandingState = 4;

    // Screen pixels, origin bottom-left.
    Vector2 startMPos{0.0f};
    Vector2 currentMPos{0.0f};
    Vector2 distance{0.0f};
    // Anchor minus finger, kept between touches so a new touch sets off the same way.
    Vector2 offset{0.0f};
    Vector2 direction{0.0f};
    float maxDistance = 100.0f;
    float maxSpeed = 20.0f;
    bool isActive = false;
    Ref<engine::Rigidbody> characterRb;
    std::function<void(ArcadeIdleItemArea*)> areaTriggered;
    std::function<void(ArcadeIdleMoneyPile*)> moneyAreaTriggered;
    std::function<void()> areaExit;
    Ref<engine::Animator> manAnim;
    Ref<engine::Animator> womanAnim;
    bool inArea = false;
    bool avaiable = true;
    bool walking = false;
    LayerMask interactableLayer;
    // What the last area test found.
    std::vector<Ref<engine::Collider>> cols;
    bool checking = false;

    BILLFOLD_REFLECT(ArcadeIdleCharacterController, maxDistance, maxSpeed)

    void Update() override;
    void FixedUpdate() override;

    void Init(std::function<void(ArcadeIdleItemArea*)> areaTriggeredAction,
              std::function<void(ArcadeIdleMoneyPile*)> moneyAreaTriggeredAction, std::function<void()> areaExitAction);
    void StartWalking();
    void StopWalking();
    void DeactivateCharacters();
    void ReleaseArea();
    void SetCharacterPosition(Vector3 position);
    // The area test, at once and then every kCheckInterval while `checking`.
    // Starting it again replaces the one running, so the tests keep their pace.
    Routine CheckAreaCR();

private:
    void SampleInput();
    void Stick();
    void CheckArea();
    void LeaveArea();
    void SetState(int state);
    void SetVelocity(Vector3 velocity);

    // A frame's finger down and up with where they happened, held until the
    // next physics step handles them.
    bool pendingDown_ = false;
    bool pendingUp_ = false;
    Vector2 downPos_{0.0f};
    Vector2 upPos_{0.0f};
    int sampledFrame_ = -1;
    std::uint32_t checkGeneration_ = 0;
    std::vector<engine::Collider*> found_;
};
