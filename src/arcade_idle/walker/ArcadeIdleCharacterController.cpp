/*
 * Turns touches into walking and overlap tests into area reports. Update and FixedUpdate both
 * sample the input, at most once a frame, into pending flags; the physics step then uses them in
 * Stick, which moves the anchor and sets the body's velocity and the animators' state. Separately,
 * the routine started by Init looks for areas around the walker and calls back on entering and
 * leaving, with inArea and avaiable keeping one visit from being reported again and again.
 * Clearing isActive stops the walking but not the area tests.
 */
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"

#include <utility>

#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"
#include "common/conditionals/Conditional.h"
#include "platform/animator/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using Ambergrid::Modules::Conditional;
using engine::Input;

namespace {

constexpr int kStateHash = engine::Animator::StringToHash("State");

}  // namespace

void ArcadeIdleCharacterController::Update() {
    // A frame without a physics step still has its touch seen by the next step.
    SampleInput();
}

void ArcadeIdleCharacterController::FixedUpdate() {
    SampleInput();
    Stick();
    // Cleared after Stick, so a second step in the same frame sees neither the down nor the up
    // again and goes by the held state alone.
    pendingDown_ = false;
    pendingUp_ = false;
}

void ArcadeIdleCharacterController::SampleInput() {
    // Input is sampled per frame and physics may step several times in one:
    // each frame's down and up are taken once and handled by one step.
    const int frame = Time::frameCount();
    if (frame == sampledFrame_) return;
    sampledFrame_ = frame;
    const Vector3 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        pendingDown_ = true;
        downPos_ = {mouse.x, mouse.y};
    }
    if (Input::GetMouseButtonUp(0)) {
        pendingUp_ = true;
        upPos_ = {mouse.x, mouse.y};
    }
}

void ArcadeIdleCharacterController::Stick() {
    const bool held = Input::GetMouseButton(0);
    if (!isActive || (!pendingDown_ && !held && !pendingUp_)) {
        // The stop happens once. Later idle steps find walking false and leave the body's velocity
        // alone.
        if (walking) {
            StopWalking();
            SetVelocity(Vector3{0.0f});
        }
        return;
    }
    const Vector3 mouse = Input::mousePosition();
    const Vector2 finger{mouse.x, mouse.y};
    if (pendingDown_) {
        currentMPos = downPos_;
        // The anchor keeps its old place relative to the finger. If the last drag left an offset
        // of (-60, 0), a press at (500, 300) puts the anchor at (440, 300) and the walker sets off
        // to the right again.
        startMPos = downPos_ + offset;
        if (!walking) StartWalking();
    }
    if (held) {
        if (!walking) StartWalking();
        currentMPos = finger;
        distance = startMPos - currentMPos;
        offset = distance;
        const float length = engine::Magnitude(distance);
        direction = length > 0.0f ? (currentMPos - startMPos) / length : Vector2{0.0f};
        // The anchor is dragged along behind the finger. With maxDistance 100, anchor (100, 100)
        // and finger (250, 100), the distance is (-150, 0), so the anchor moves to (150, 100) and
        // the offset becomes (-100, 0).
        if (length > maxDistance) {
            startMPos = currentMPos + distance / length * maxDistance;
            offset = startMPos - currentMPos;
        }
        // At least half speed for any drag, full speed from maxDistance on.
        const float speed = maxSpeed * Mathf::Clamp(maxDistance > 0.0f ? length / maxDistance : 1.0f, 0.5f, 1.0f);
        // Screen x and y become world x and z, and vertical velocity is overwritten with 0. At the
        // default limits an 80 pixel drag gives speed 16 and a 30 pixel drag gives the minimum of
        // 10. A drag of length 0 has a zero direction, so the walker stands despite that minimum.
        const Vector3 velocity{direction.x * speed, 0.0f, direction.y * speed};
        SetVelocity(velocity);
        // A zero velocity has no direction to look in, so the walker keeps its last facing.
        if (length > 0.0f) transform().SetRotation(engine::LookRotation(velocity));
    } else if (pendingUp_) {
        // A tap that is already over when the step runs also ends here: it started walking above
        // and stops again without having moved.
        if (walking) StopWalking();
        offset = startMPos - upPos_;
        SetVelocity(Vector3{0.0f});
    }
}

void ArcadeIdleCharacterController::SetVelocity(Vector3 velocity) {
    if (engine::Rigidbody* body = characterRb.Get()) body->velocity = velocity;
}

void ArcadeIdleCharacterController::SetState(int state) {
    if (engine::Animator* anim = manAnim.Get()) anim->SetInteger(kStateHash, state);
    if (engine::Animator* anim = womanAnim.Get()) anim->SetInteger(kStateHash, state);
}

void ArcadeIdleCharacterController::Init(std::function<void(ArcadeIdleItemArea*)> areaTriggeredAction,
                                         std::function<void(ArcadeIdleMoneyPile*)> moneyAreaTriggeredAction,
                                         std::function<void()> areaExitAction) {
    areaTriggered = std::move(areaTriggeredAction);
    moneyAreaTriggered = std::move(moneyAreaTriggeredAction);
    areaExit = std::move(areaExitAction);
    checking = true;
    // Started after the callbacks are stored, because the routine tests at once and may have an
    // area to report on its first pass.
    StartRoutine(CheckAreaCR());
}

void ArcadeIdleCharacterController::StartWalking() {
    walking = true;
    SetState(kWalkingState);
}

void ArcadeIdleCharacterController::StopWalking() {
    walking = false;
    SetState(kStandingState);
}

void ArcadeIdleCharacterController::DeactivateCharacters() {
    isActive = false;
    StopWalking();
    SetVelocity(Vector3{0.0f});
}

// Treats the area as left even if the walker still stands in it. Once the delay in LeaveArea has
// passed, a later test can report the same area again.
void ArcadeIdleCharacterController::ReleaseArea() {
    LeaveArea();
    checking = true;
    StartRoutine(CheckAreaCR());
}

void ArcadeIdleCharacterController::SetCharacterPosition(Vector3 position) { transform().SetPosition(position); }

Routine ArcadeIdleCharacterController::CheckAreaCR() {
    // Each start takes a new number. An older routine finds on waking that its number no longer
    // matches and ends.
    const std::uint32_t generation = ++checkGeneration_;
    while (checking && generation == checkGeneration_) {
        CheckArea();
        co_await Seconds{kCheckInterval};
    }
}

void ArcadeIdleCharacterController::CheckArea() {
    engine::Physics::OverlapSphereNonAlloc(transform().position(), kCheckRadius, found_, interactableLayer.value);
    cols.clear();
    for (engine::Collider* col : found_) cols.emplace_back(col);
    if (found_.empty()) {
        // An area counts as left only when nothing at all is in range. Walking from one area
        // straight into a neighbour within the same radius therefore raises neither an exit nor a
        // new entry.
        if (inArea) LeaveArea();
        return;
    }
    if (inArea || !avaiable) return;
    // Reports may open pop-ups or move things; the colliders are held by handle.
    for (const Ref<engine::Collider>& ref : cols) {
        engine::Collider* col = ref.Get();
        if (col == nullptr) continue;
        GameObject& go = col->gameObject();
        if (auto* area = go.GetComponent<ArcadeIdleItemArea>()) {
            // Both flags change before the callback runs, so a callback that calls ReleaseArea
            // does not have its result overwritten. The loop goes on after a hit, and further
            // areas found by the same test are reported too.
            inArea = true;
            avaiable = false;
            if (areaTriggered) areaTriggered(area);
        } else if (auto* pile = go.GetComponent<ArcadeIdleMoneyPile>()) {
            inArea = true;
            avaiable = false;
            if (moneyAreaTriggered) moneyAreaTriggered(pile);
        }
    }
}

void ArcadeIdleCharacterController::LeaveArea() {
    inArea = false;
    if (areaExit) areaExit();
    // Until the delay ends no area is reported. At 0.2 s it is shorter than the 0.25 s between
    // tests, so the next test can normally report again.
    Conditional::Wait(kAvailableDelay).Do([this] { avaiable = true; }).OwnedBy(this);
}
