/*
 * Runs the end-of-level minigame, in which the bills from both hands become a tower that carries
 * the couple along a course. Level completion collects the two stacks, sends the bills flying into
 * the tower, walks the couple in and lifts them; the end of the climb sets `active`, and from then
 * on Update moves the holder, tests for walls and sinks the top until no height is left. The
 * `money` queue links these stages: AddToTower fills it from the bottom up, ReleaseMoney empties
 * it from the front, and its size decides which walls can be passed.
 */
#include "minigame/MinigameController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "common/conditionals/Conditional.h"
#include "common/events/EventContext.h"
#include "common/events/EventExtensions.h"
#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameGenerator.h"
#include "minigame/MinigameMoney.h"
#include "minigame/MinigameObstacle.h"
#include "minigame/MinigamePlatformArea.h"
#include "platform/animator/Animator.h"
#include "platform/core/LogFilter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "run/movement/CameraBehaviour.h"
#include "run/stack/Stack.h"
#include "run/state/GameManager.h"

using Ambergrid::Modules::Conditional;
using engine::Haptics;
namespace Tween = engine::Tween;

void MinigameController::Start() {
    if (levelCompletedEvent != nullptr) {
        Events::EventExtensions::AddListener(levelCompletedEvent, this, &MinigameController::OnLevelCompleted, Events::Priority::Normal);
        listening_ = true;
    }
    heightforTile = StackHandler::stackThickness + moneyVerticalGap;
    // Height lost per unit travelled. A gap of 0.2 and a distance of 2 give 0.1, so the top sinks
    // by one gap over the same 2 units after which Update releases a bill. moneyDistance must not
    // be 0.
    movementRatio = moneyVerticalGap / moneyDistance;
    MinigameGenerator* course = generator.Get();
    // A course without areas has nothing to recolour.
    if (course != nullptr && currentPlatformAreaIndex >= 0 &&
        currentPlatformAreaIndex < static_cast<int>(course->platformAreas.size())) {
        currentPlatformArea = course->platformAreas[static_cast<std::size_t>(currentPlatformAreaIndex)];
        if (MinigamePlatformArea* area = currentPlatformArea.Get()) currentPlatformAreaT = &area->transform();
    }
    platformAreaCheckLength = course != nullptr ? course->GetPlatformAreaLength() * 0.5f : 0.0f;
}

void MinigameController::OnDestroy() {
    // listening_ is set only after a registration, so a controller without an event has nothing to
    // remove.
    if (listening_) Events::EventExtensions::RemoveListener(levelCompletedEvent, this, &MinigameController::OnLevelCompleted);
    listening_ = false;
}

void MinigameController::OnLevelCompleted(Events::VoidEvent& /*evt*/) {
    if (CameraBehaviour* camera = cameraBehaviour.Get()) camera->SetCamera(MyVCam::FinalCam);
    GameManager* game = GameManager::Instance();
    if (Transform* finish = game != nullptr ? game->finishLine.Get() : nullptr) {
        // WalkIn uses the finish line as the couple's goal. Without one, startPoint and this
        // transform stay as they were.
        startPoint = finish;
        transform().SetPosition(finish->position() + Vec3::forward * 0.5f);
    }
    Init();
}

void MinigameController::Init() {
    // The tower takes the bills once; a second call would stack them twice.
    if (towerBuilt_) return;
    towerBuilt_ = true;
    // Has to come before PositionMoney, which builds the tower from the two lists filled here.
    SetStacks();
    PositionMoney();
}

void MinigameController::SetStacks() {
    rightStack = StackHandler::rightHandStackList;
    leftStack = StackHandler::leftHandStackList;
}

void MinigameController::PositionMoney() {
    Transform* holder = characterHolder.Get();
    if (holder == nullptr) {
        Debug::LogError("The minigame has no character holder; the tower cannot be built");
        return;
    }
    const int r = static_cast<int>(rightStack.size());
    const int l = static_cast<int>(leftStack.size());
    const Vector3 holderPosition = holder->position();
    if (Transform* top = mainStackObject.Get()) {
        top->SetPosition(holderPosition + Vec3::up * (static_cast<float>(r + l) * moneyVerticalGap));
    }
    int k = 0;
    // Bills alternate between right and left until one hand runs out. Three on the right and one
    // on the left give right, left, right, right for k = 0 to 3. k also advances past a bill that
    // no longer exists, which leaves its slot empty and keeps the height in step with r + l.
    for (int i = 0; i < std::max(r, l); ++i) {
        if (i < r) {
            if (Stack* bill = rightStack[static_cast<std::size_t>(i)].Get()) AddToTower(*bill, true, k, holderPosition);
            ++k;
        }
        if (i < l) {
            if (Stack* bill = leftStack[static_cast<std::size_t>(i)].Get()) AddToTower(*bill, false, k, holderPosition);
            ++k;
        }
    }
    // Does not wait for the bills: the walk and the flights overlap.
    WalkIn(r + l);
}

void MinigameController::AddToTower(Stack& bill, bool right, int k, Vector3 holderPosition) {
    // Bills leave 0.01 seconds apart, so the one with k = 40 starts after 0.4 seconds and lands at
    // 0.65.
    const float delay = 0.01f * static_cast<float>(k);
    MinigameMoney* piece = bill.GetComponent<MinigameMoney>();
    if (piece == nullptr) piece = bill.gameObject().AddComponent<MinigameMoney>();
    piece->Rotate(right, delay);
    // Queue order is tower order, lowest bill first, which ReleaseMoney relies on when it takes
    // from the front.
    money.emplace_back(piece);

    Transform& t = bill.transform();
    const Vector3 slot = holderPosition + Vec3::up * (StartHeight() + moneyVerticalGap * static_cast<float>(k));
    const Vector3 from = t.position();
    // Halfway to the slot on the ground plane but above it in height. Right-hand bills pass 3
    // units over their slot and left-hand ones 1, which keeps the two streams apart.
    const Vector3 waypoint{(from.x + slot.x) * 0.5f, slot.y + (right ? 3.0f : 1.0f), (from.z + slot.z) * 0.5f};
    const Ref<MinigameController> self(this);
    const Ref<Transform> flying(&t);
    Tween::Path(t, {waypoint, slot}, 0.25f, engine::PathType::Linear, 10)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self, flying] {
            MinigameController* controller = self.Get();
            Transform* arrived = flying.Get();
            if (controller != nullptr && arrived != nullptr) controller->OnMoneyArrived(*arrived);
        });
}

void MinigameController::OnMoneyArrived(Transform& bill) {
    Haptics::PlayTransient(0.3f, 0.8f);
    bill.SetLocalScale({2.0f, 0.5f, 2.0f});
    if (Transform* follow = cameraFollowObject.Get()) {
        // The queue is filled before the first bill lands, so every arrival sets the same height,
        // that of the whole queue.
        follow->SetLocalPosition(Vec3::up * (moneyVerticalGap * static_cast<float>(money.size())));
    }
}

void MinigameController::WalkIn(int towerSize) {
    Transform* man = manT.Get();
    Transform* woman = womanT.Get();
    Transform* target = startPoint.Get();
    const Vector3 goal = target != nullptr ? target->position() : transform().position();
    if (man != nullptr) {
        Tween::Move(*man, goal, 1.0f);
        Tween::LookAt(*man, goal, 0.25f);
    }
    if (engine::Animator* anim = manAnim.Get()) anim->SetBool("isMoving", true);
    if (woman == nullptr) {
        // Nobody to wait for: the man climbs up once he has arrived.
        OnWomanArrived(towerSize);
        return;
    }
    const Ref<MinigameController> self(this);
    // The woman walks for 2 seconds and the man for 1, so her arrival is the one that starts the
    // climb.
    Tween::Move(*woman, goal, 2.0f).OnComplete([self, towerSize] {
        if (MinigameController* controller = self.Get()) controller->OnWomanArrived(towerSize);
    });
    Tween::LookAt(*woman, goal, 0.25f);
    if (engine::Animator* anim = womanAnim.Get()) anim->SetBool("isMoving", true);
    // Halfway through her walk she jumps and makes a half turn, relative to the way she faces
    // then.
    Conditional::Wait(1.0f)
        .Do([self] {
            MinigameController* controller = self.Get();
            if (controller == nullptr) return;
            if (engine::Animator* anim = controller->womanAnim.Get()) anim->SetTrigger("jump");
            if (Transform* w = controller->womanT.Get()) {
                Tween::LocalRotate(*w, {0.0f, 180.0f, 0.0f}, 0.5f, engine::RotateMode::FastBeyond360).SetRelative();
            }
        })
        .OwnedBy(this);
}

void MinigameController::OnWomanArrived(int towerSize) {
    Transform* man = manT.Get();
    Transform* holder = characterHolder.Get();
    if (man == nullptr || holder == nullptr) {
        // No one to carry up: play on at once so the minigame still ends.
        OnManArrived();
        return;
    }
    // Made a child of the man so that the single move below lifts both.
    if (Transform* woman = womanT.Get()) woman->SetParent(man, true);
    Tween::LocalRotateQuaternion(*man, engine::QuaternionIdentity(), 0.5f);
    man->SetParent(holder, true);
    const Ref<MinigameController> self(this);
    // The climb ends one gap per bill above the holder: 30 bills with a gap of 0.2 make 6 units.
    Tween::Move(*man, holder->position() + Vec3::up * (moneyVerticalGap * static_cast<float>(towerSize)), 1.0f)
        .OnComplete([self] {
            if (MinigameController* controller = self.Get()) controller->OnManArrived();
        });
}

void MinigameController::OnManArrived() {
    Transform* top = mainStackObject.Get();
    if (top != nullptr) {
        // With the man and the bills under the top object, Update lowers them all by moving one
        // transform.
        if (Transform* man = manT.Get()) man->SetParent(top, true);
        for (const Ref<MinigameMoney>& piece : money) {
            if (MinigameMoney* m = piece.Get()) m->transform().SetParent(top, true);
        }
    }
    // Set even when there is no top object; the next Update then ends the minigame, so completion
    // is still reported.
    active = true;
    if (MinigameCharacterController* steering = characterController.Get()) steering->ActivateInput();
}

void MinigameController::Update() {
    if (!active) return;
    Transform* holder = characterHolder.Get();
    Transform* top = mainStackObject.Get();
    if (holder == nullptr || top == nullptr) {
        EndMinigame();
        return;
    }
    const float dt = Time::deltaTime();
    const float z = holder->localPosition().z;
    // The level is tested first so that the text is built only when it will be logged.
    if (engine::LogFilter::IsEnabled(engine::LogLevel::Info)) {
        logLine_.clear();
        fmt::format_to(std::back_inserter(logLine_), "CurrentZPos : {}", z);
        Debug::Log(std::string_view(logLine_.data(), logLine_.size()));
    }

    // count stands for the bills already used up. With a moneyDistance of 2 and a count of 3, the
    // next bill goes once z passes 6.
    if (z > moneyDistance * static_cast<float>(count)) {
        movingDownScale = 1.0f;
        ReleaseMoney(1);
    }
    CheckPlatformArea(z);
    CheckObstacles();

    // After a wall has taken several bills the factor grows by dt each frame, so the top drops
    // faster and faster; the next single release clears lostStack and brings it back to 1.
    movingDownScale = lostStack ? movingDownScale + dt : 1.0f;
    // Applied even in frames where a wall blocks the way, so a tower stuck at a wall too high for
    // it still sinks until the minigame ends.
    top->SetLocalPosition(top->localPosition() -
                          Vec3::up * (dt * movingDownScale * ForwardSpeed() * movementRatio));
    if (top->localPosition().y <= 0.0f) EndMinigame();
}

float MinigameController::ForwardSpeed() const {
    const MinigameCharacterController* steering = characterController.Get();
    return steering != nullptr ? steering->forwardMovementSpeed : 0.0f;
}

void MinigameController::CheckPlatformArea(float z) {
    MinigamePlatformArea* area = currentPlatformArea.Get();
    Transform* areaT = currentPlatformAreaT.Get();
    if (area == nullptr || areaT == nullptr) return;
    // An area is recoloured once the holder is half a length past its position: for z = 20 and a
    // length of 10, beyond 25. Colours alternate with the index, and the last area stays current.
    if (z <= areaT->localPosition().z + platformAreaCheckLength) return;
    area->SetSpriteColor(currentPlatformAreaIndex % 2 != 0 ? paColor2 : paColor1);
    const MinigameGenerator* course = generator.Get();
    if (course == nullptr || currentPlatformAreaIndex + 1 >= static_cast<int>(course->platformAreas.size())) return;
    ++currentPlatformAreaIndex;
    currentPlatformArea = course->platformAreas[static_cast<std::size_t>(currentPlatformAreaIndex)];
    MinigamePlatformArea* next = currentPlatformArea.Get();
    currentPlatformAreaT = next != nullptr ? &next->transform() : nullptr;
}

void MinigameController::CheckObstacles() {
    // Update has already checked the holder; another caller would have to do the same.
    const Vector3 origin = characterHolder->position();
    const float dt = Time::deltaTime();
    // Two rays look ahead, one on either side of the holder. The forward step at the end is taken
    // only when both miss.
    if (engine::Physics::Raycast(origin + Vec3::left * rayWidth, Vec3::forward, hit, rayDistance,
                                 obstacleLayer.value)) {
        ObstacleTest();
        movingDownScale += dt;
        return;
    }
    if (engine::Physics::Raycast(origin + Vec3::right * rayWidth, Vec3::forward, hit, rayDistance,
                                 obstacleLayer.value)) {
        ObstacleTest();
        return;
    }
    if (MinigameCharacterController* steering = characterController.Get()) steering->MoveForward();
}

MinigameObstacle* MinigameController::ObstacleOf(engine::Collider* collider) {
    if (collider == nullptr) return nullptr;
    // The same wall is hit over many frames, so the parent search is repeated only when the
    // collider changes. A search that found nothing is remembered too.
    if (lastHitCollider_.Get() != collider) {
        lastHitCollider_ = collider;
        lastHitObstacle_ = collider->GetComponentInParent<MinigameObstacle>(true);
    }
    return lastHitObstacle_.Get();
}

void MinigameController::ObstacleTest() {
    MinigameObstacle* wall = ObstacleOf(hit.collider);
    if (wall == nullptr) return;
    // The tower must be strictly higher than the wall. With 0.3 per bill, ten bills reach 3.0; a
    // wall of 1.0 is passed and costs ceil(3.33) = 4 bills, while one of 3.0 keeps blocking.
    if (wall->height < heightforTile * static_cast<float>(money.size())) {
        releaseMoneyCount = static_cast<int>(std::ceil(wall->height / heightforTile));
        wall->DeactivateObstacle();
        ReleaseMoney(releaseMoneyCount);
    }
}

void MinigameController::ReleaseMoney(int amount) {
    // More than one bill means a wall was hit: two strong pulses a frame apart and the faster
    // sinking. A single bill is the regular loss along the way, or a wall no higher than one bill.
    if (amount > 1) {
        lostStack = true;
        Haptics::PlayTransient(1.0f, 0.0f);
        Conditional::WaitFrames(1).Do([] { Haptics::PlayTransient(1.0f, 0.0f); });
        // Bills lost to a wall count as distance already paid, so losing 4 puts off the next
        // regular release by 4 times moneyDistance.
        count += amount;
    } else {
        lostStack = false;
        Haptics::PlayTransient(0.4f, 1.0f);
        count += amount;
        // A wall of height 0 asks for no bills and takes none.
        if (amount <= 0) return;
    }
    for (int i = 0; i < amount && !money.empty(); ++i) {
        MinigameMoney* piece = money.front().Get();
        money.pop_front();
        if (piece == nullptr) continue;
        Transform& t = piece->transform();
        // Detached from the top object so that its sinking no longer carries the bill along.
        t.SetParent(nullptr, true);
        const Vector3 p = t.position();
        // The released bills form a pile from height 0 where they left the tower: with 0.3 per
        // bill they lie at 0, 0.3 and 0.6.
        t.SetPosition({p.x, heightforTile * static_cast<float>(i), p.z});
    }
}

void MinigameController::EndMinigame() {
    // Stops Update from coming back here on the next frame and sending the completion event again.
    active = false;
    if (MinigameCharacterController* steering = characterController.Get()) steering->DeactivateInput();
    Haptics::PlayPreset(engine::HapticPreset::Success);
    if (confettiParticle != nullptr) {
        const Transform* holder = characterHolder.Get();
        const Vector3 at = holder != nullptr ? holder->position() : transform().position();
        Instantiate(*confettiParticle, at, engine::QuaternionIdentity());
    }
    if (minigameCompletedEvent != nullptr) minigameCompletedEvent->SendEvent();
}
