/*
 * Moves a bill between the two hands while keeping the shared hand lists, the bill's index and the
 * game state's counters in step. OnAppear binds the bill to the current scene. ActOnSwipe then
 * plans a curved path, MoveOnPath takes the bill out of its hand and starts Flight, and Land puts
 * it on top of a hand. OnSwipe can reverse a bill in mid-flight, back to where it started. OnHide
 * and OnDisable take it out of play; inHand_ tells throughout which list, if any, holds it.
 */
#include "run/stack/StackHandler.h"

#include "platform/audio/Audio.h"
#include <algorithm>
#include <cmath>

#include "common/conditionals/Conditional.h"
#include "common/variables/IntVariable.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TransformTweens.h"
#include "run/state/GameManager.h"
#include "run/input/InputManager.h"
#include "run/level/LevelManager.h"
#include "run/stack/Stack.h"
#include "services/RCW.h"

using Ambergrid::Modules::Conditional;

// Shared by all bills: index 0 is the bottom of a hand and the back is its top, where bills land.
StackHandler::HandList StackHandler::leftHandStackList;
StackHandler::HandList StackHandler::rightHandStackList;
Vector3 StackHandler::initialScale{1.0f};

namespace {

// Room for every bill of a long run, so landings never grow the lists mid-frame.
constexpr std::size_t kHandListCapacity = 1024;

// The function-local static registers the reset once, however many bills wake up.
void RegisterHandListReset() {
    static const bool registered = [] {
        engine::RegisterStaticReset([] {
            StackHandler::leftHandStackList.clear();
            StackHandler::rightHandStackList.clear();
            StackHandler::initialScale = Vector3(1.0f);
        });
        return true;
    }();
    (void)registered;
}

// Callers read the result by its sign: negative is left, positive is right.
int SideOf(SwipeDirection d) { return static_cast<int>(d); }
int SideOf(PlayerChar c) { return static_cast<int>(c); }

}  // namespace

// Each bill's inHand_ is zeroed while the lists can still reach it; otherwise it would go on
// claiming a place in an emptied hand. The game state's counters are not touched here.
void StackHandler::ClearHandLists() {
    for (HandList* list : {&leftHandStackList, &rightHandStackList}) {
        for (const Ref<Stack>& bill : *list) {
            if (Stack* b = bill.Get()) b->inHand_ = 0;
        }
    }
    leftHandStackList.clear();
    rightHandStackList.clear();
    leftHandStackList.reserve(kHandListCapacity);
    rightHandStackList.reserve(kHandListCapacity);
}

// The cast holds only while every StackHandler object really is a Stack.
Stack* StackHandler::Self() { return static_cast<Stack*>(this); }

void StackHandler::Awake() {
    RegisterHandListReset();
    if (leftHandStackList.capacity() < kHandListCapacity) leftHandStackList.reserve(kHandListCapacity);
    if (rightHandStackList.capacity() < kHandListCapacity) rightHandStackList.reserve(kHandListCapacity);
    st = Self();
    tr = &transform();
    rend = GetComponentInChildren<engine::Renderer>(true);
    col = GetComponentInChildren<engine::Collider>(true);
    initialRotation = transform().rotation();
    // Static, so the last bill to wake sets the scale that all bills are reset to.
    initialScale = transform().localScale();
    activeMoneySkin = engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/Shop/ActiveMoneyIndex");
    // The hand anchors are captured at every appearance: the pool fills before the
    // game state exists and outlives the level scene whose anchors they are.
}

// Without a game state or a hand, the coordinates captured earlier stay in force.
void StackHandler::CaptureHandAnchors() {
    GameManager* gm = gameManager_.Get();
    if (gm == nullptr) return;
    if (Transform* left = gm->leftHand.Get()) {
        const Vector3 p = left->localPosition();
        leftHandX = p.x;
        leftHandY = p.y;
        leftHandZ = p.z;
    }
    if (Transform* right = gm->rightHand.Get()) {
        const Vector3 p = right->localPosition();
        rightHandX = p.x;
        rightHandY = p.y;
        rightHandZ = p.z;
    }
}

void StackHandler::OnAppear() {
    isHided = false;
    // The pool outlives the level scene: bind to this scene's game state and input.
    gameManager_ = GameManager::Instance();
    CaptureHandAnchors();
    if (InputManager* input = InputManager::Instance()) {
        swipeConnection_ = input->SwipeEvent.Connect(
            [this](InputManager&, const SwipeEventArgs& args) { OnSwipe(args.swipe); });
    }
    // OnHide drops the swipe connection but not this one, so a reused bill may still have it.
    // Connecting again would handle each skin event twice.
    if (GameManager* gm = gameManager_.Get(); gm != nullptr && !skinConnection_.Connected()) {
        skinConnection_ = gm->SetMoneySkinEvent.Connect(
            [this](GameManager&, const SetMoneySkinEventArgs& args) { SetMoneySkin(args.moneySkin); });
    }
    // Comes last because the materials it applies are read from the game state bound above.
    ResetBill();
}

void StackHandler::ResetBill() {
    transform().SetRotation(initialRotation);
    transform().SetLocalScale(initialScale);
    stackIndex = 0;
    swipeDirection = SwipeDirection::None;
    hasPath = false;
    SetMoneySkin(static_cast<MoneySkin>(activeMoneySkin != nullptr ? activeMoneySkin->Value() : 0));
    // The upgrade must follow SetMoneySkin, as both set the shared material and the later call
    // wins. An amount of 2 set before the bill appeared thus keeps its golden look.
    if (amount > 1) UpgradeDollar();
}

void StackHandler::SetMoneySkin(MoneySkin skin) {
    GameManager* gm = gameManager_.Get();
    if (gm == nullptr || gm->moneyMat == nullptr) return;
    if (engine::Renderer* r = rend.Get()) r->SetSharedMaterial(gm->moneyMat);
    const bool dimmed = static_cast<int>(skin) <= 0;
    // The colour goes on the material the bills share, so one bill's call tints them all; index 0
    // is dimmed to 0.75 grey.
    gm->moneyMat->SetColor(dimmed ? Color(0.75f, 0.75f, 0.75f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void StackHandler::UpgradeDollar() {
    GameManager* gm = gameManager_.Get();
    if (gm != nullptr && gm->goldenMoneyMat != nullptr) {
        if (engine::Renderer* r = rend.Get()) r->SetSharedMaterial(gm->goldenMoneyMat);
    }
    // Set even when the golden material is missing, so the value doesn't depend on the look.
    amount = 2;
}

void StackHandler::ActOnSwipe(int swipe) {
    if (isDestroying() || gameObject().isDestroying()) return;
    // The start of the curve, and also the place a reversed flight returns to.
    initialPos = transform().localPosition();
    const auto leftSize = static_cast<float>(leftHandStackList.size());
    const auto rightSize = static_cast<float>(rightHandStackList.size());
    const float m = std::max(leftSize, rightSize);
    const int total = gameManager_ != nullptr ? gameManager_->totalCount : 0;
    // Bills in the air; this one is still in its list.
    const float inAir = static_cast<float>(total) - leftSize - rightSize;
    // Land sets swipeDirection to the hand the bill rests in, so only a swipe to the other side
    // passes. After ResetBill it is None, and either side does.
    if (swipe < 0 && swipeDirection != SwipeDirection::Left) {
        swipeDirection = SwipeDirection::Left;
        midPos = Vector3(0.0f, 10.0f + stackThickness * m, leftHandZ);
        // An estimate of the height, allowing for bills still on their way: 8 in the hand and 3 in
        // the air aim 10 thicknesses above the anchor. Land corrects it to the bill's real index.
        targetPos = Vector3(leftHandX, leftHandY + stackThickness * (leftSize - 1.0f) + stackThickness * inAir,
                            leftHandZ);
    } else if (swipe > 0 && swipeDirection != SwipeDirection::Right) {
        swipeDirection = SwipeDirection::Right;
        midPos = Vector3(0.0f, 10.0f + stackThickness * m, rightHandZ);
        targetPos = Vector3(rightHandX, rightHandY + stackThickness * (rightSize - 1.0f) + stackThickness * inAir,
                            rightHandZ);
    } else {
        // Towards the side it already rests on (or no side): it stays in its hand.
        return;
    }
    // A delayed punch still waiting would fire in mid-flight, so it is dropped and the scale
    // restored.
    if (stackScale.IsAlive()) {
        CancelStackScale();
        transform().SetLocalScale(initialScale);
    }
    // Must precede RotateOnPath, which reads the newDuration computed here.
    MoveOnPath(swipeDirection);
    RotateOnPath(SideOf(swipeDirection));
}

void StackHandler::MoveOnPath(SwipeDirection target) {
    GameManager* gm = gameManager_.Get();
    if (!hasPath) {
        // A resting bill is in the list of its own hand (playerChar).
        if (const int side = RemoveFromHandLists(); side != 0 && gm != nullptr) gm->SetCountOf(side, gm->CountOf(side) - 1);
    }
    const float x = transform().position().x;
    // Distance to x = 5 or x = -5 on the target side. From -5 to the right it is 10, which with a
    // multiplier of 1 makes a flight of 0.3 seconds.
    const float farSide = target == SwipeDirection::Right ? std::fabs(x - 5.0f) : std::fabs(x + 5.0f);
    const float multiplier =
        gm != nullptr ? gm->MoneyMovementDurationMultiplier() : RCW::MONEY_MOVEMENT_DURATION_MULTIPLIER();
    newDuration = multiplier * 0.03f * farSide;
    flightTarget_ = target;
    static constexpr engine::AudioCueId kCue{"bill_launch"};
    engine::Audio::PlayCue(kCue);
    // Two flights running at once would both write the position and both land.
    if (flightRoutine_) StopRoutine(flightRoutine_);
    flightRoutine_ = StartRoutine(Flight());
}

void StackHandler::RotateOnPath(int swipe) {
    const Vector3 euler = swipe > 0 ? Vector3(0.0f, 0.0f, 180.0f) : Vector3(0.0f);
    rotateTween = engine::Tween::LocalRotate(transform(), euler, newDuration);
}

// Runs the flight on a clock that can go either way. Past the end the bill arrives at targetPos;
// below zero it is back at initialPos. Either way it lands. A flight of 0.3 seconds reversed at
// 0.1 therefore needs about another 0.1 to get home.
engine::Routine StackHandler::Flight() {
    directionChanger = 1.0f;
    hasPath = true;
    timeElapsed = 0.0f;
    float t = 0.0f;
    while (t >= 0.0f && t <= 1.0f) {
        const float u = 1.0f - t;
        // Quadratic Bézier curve: halfway, the start and target weigh 0.25 each and midPos 0.5, so
        // the bill is drawn towards midPos without reaching it.
        transform().SetLocalPosition(u * u * initialPos + 2.0f * t * u * midPos + t * t * targetPos);
        timeElapsed += directionChanger * Time::deltaTime();
        // A zero-length flight arrives (or returns) at once.
        t = newDuration > 0.0f ? timeElapsed / newDuration : (directionChanger > 0.0f ? 2.0f : -1.0f);
        co_await NextFrame{};
    }
    // On a return playerChar keeps its old value, which makes Land put the bill back in the hand
    // it left.
    if (t < 0.0f) {
        transform().SetLocalPosition(initialPos);
    } else {
        transform().SetLocalPosition(targetPos);
        playerChar = flightTarget_ == SwipeDirection::Left ? PlayerChar::Left : PlayerChar::Right;
    }
    // From here the bill counts as resting: OnSwipe ignores it, and hazards look for it in the
    // hand lists.
    hasPath = false;
    flightRoutine_ = {};
    Land();
}

// Finds the bill's real place, since stackIndex goes stale when bills below it are erased. Such
// removals only shift a bill down, so the search goes downward first: with index 9 in a hand of 18
// that has lost two lower bills, it tries 8 and finds the bill at 7. Returns -1 if the bill isn't
// there.
int StackHandler::IndexIn(const HandList& list) {
    const Ref<Stack> self(Self());
    const int size = static_cast<int>(list.size());
    const auto at = [&](int k) { return list[static_cast<std::size_t>(k)] == self; };
    if (stackIndex >= 0 && stackIndex < size && at(stackIndex)) return stackIndex;
    const int below = std::clamp(stackIndex, 0, size);
    for (int k = below - 1; k >= 0; --k) {
        if (at(k)) return k;
    }
    // An index someone else set too low: the rest of the list.
    for (int k = std::max(below, stackIndex + 1); k < size; ++k) {
        if (at(k)) return k;
    }
    return -1;
}

// Returns the side only when a list entry was really erased, so callers lower a hand's counter
// exactly when its list shrinks. The bills above move down one place but keep their old
// stackIndex.
int StackHandler::RemoveFromHandLists() {
    if (inHand_ == 0) return 0;
    const int side = inHand_;
    inHand_ = 0;
    HandList& list = HandListOf(side);
    const int index = IndexIn(list);
    if (index < 0) return 0;
    list.erase(list.begin() + index);
    return side;
}

// Doesn't check for duplicates: the bill must be out of both lists first, as Land ensures.
void StackHandler::PutInHand(int side) {
    HandList& list = HandListOf(side);
    list.emplace_back(Self());
    inHand_ = side < 0 ? -1 : 1;
    stackIndex = static_cast<int>(list.size()) - 1;
}

void StackHandler::TakeSlot(int side, int index) {
    stackIndex = index;
    Vector3 p = side < 0 ? Vector3(leftHandX, leftHandY, leftHandZ) : Vector3(rightHandX, rightHandY, rightHandZ);
    p.y += stackThickness * static_cast<float>(index);
    transform().SetLocalPosition(p);
}

void StackHandler::Land() {
    GameManager* gm = gameManager_.Get();
    // Normally finds nothing, since MoveOnPath already removed the bill; it keeps a bill from
    // being listed or counted twice.
    if (const int was = RemoveFromHandLists(); was != 0 && gm != nullptr) gm->SetCountOf(was, gm->CountOf(was) - 1);
    const int side = SideOf(playerChar);
    // Sets stackIndex, which the landing height below depends on.
    PutInHand(side);
    if (gm != nullptr) gm->SetCountOf(side, gm->CountOf(side) + 1);
    swipeDirection = side < 0 ? SwipeDirection::Left : SwipeDirection::Right;

    engine::Haptics::PlayTransient(0.55f, 0.35f);
    static constexpr engine::AudioCueId kCue{"bill_land"};
    engine::Audio::PlayCue(kCue);
    const float handX = side < 0 ? leftHandX : rightHandX;
    const float handY = side < 0 ? leftHandY : rightHandY;
    transform().SetLocalPosition(
        Vector3(handX, handY + stackThickness * static_cast<float>(stackIndex), transform().localPosition().z));
    if (!(gm != nullptr ? gm->NoMoneyScale() : RCW::NO_MONEY_SCALE())) ScaleOnLand();

    // Equal totals mean no bill is still in the air: totalCount 12 with hands of 7 and 5 ends the
    // level, while 7 and 4 waits for one more landing.
    if (gm != nullptr && gm->isFinal &&
        gm->totalCount == static_cast<int>(leftHandStackList.size() + rightHandStackList.size())) {
        if (LevelManager* lm = LevelManager::Instance()) lm->LevelCompleted();
    }
}

void StackHandler::OnSwipe(int swipe) {
    if (!hasPath || swipe == SideOf(swipeDirection)) return;
    swipeDirection = swipe < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    // Compared with the launch target, not the last swipe, so a second reversal sends the bill
    // forward again: launched right, a left swipe gives -1 and a later right swipe gives 1.
    directionChanger = swipeDirection == flightTarget_ ? 1.0f : -1.0f;
    // The old turn has to stop, or two tweens would drive the same rotation.
    rotateTween.Kill();
    RotateOnPath(swipe);
}

void StackHandler::ScaleOnLand() {
    scaleTween = engine::Tween::PunchScale(transform(), 1.05f * transform().localScale(), 0.2f, 2, 1.0f);
}

void StackHandler::ScaleOnStack(float delay) {
    // Replaces a punch still waiting, so repeated calls lead to one punch after the latest delay.
    CancelStackScale();
    stackScale = Conditional::Wait(delay)
                     .Do([this] {
                         // Clears the handle first, so ActOnSwipe no longer sees a punch as
                         // pending.
                         stackScale.Reset();
                         ScaleOnLand();
                     })
                     .OwnedBy(this);
}

void StackHandler::CancelStackScale() {
    // A handle to a punch that already ran is stale: cancelling it touches nothing.
    stackScale.Cancel();
    stackScale.Reset();
}

// Closes gaps after removals by refreshing both the index and the position; a bill in flight or
// out of play is in no hand and stays put.
void StackHandler::RePosition() {
    if (inHand_ == 0) return;
    if (const int index = IndexIn(HandListOf(inHand_)); index >= 0) TakeSlot(inHand_, index);
}

// Changes no counters: HazardBills lowers them itself before calling this. The isHided check makes
// a repeated call harmless, such as the one from OnDisable after a hazard took the bill.
void StackHandler::OnHide() {
    if (isHided) return;
    isHided = true;
    rotateTween.Kill();
    scaleTween.Kill();
    CancelStackScale();
    if (flightRoutine_) StopRoutine(flightRoutine_);
    flightRoutine_ = {};
    swipeConnection_.Disconnect();
    // Whoever takes a bill out of play has taken it out of its list.
    inHand_ = 0;
}

void StackHandler::OnDisable() {
    // Before OnHide, which forgets the hand: a bill still resting there leaves it.
    const int side = RemoveFromHandLists();
    OnHide();
    // A bill already hidden has inHand_ at 0, so side is 0 and its loss isn't counted twice.
    if (side != 0) {
        if (GameManager* gm = gameManager_.Get()) {
            gm->SetCountOf(side, gm->CountOf(side) - 1);
            --gm->totalCount;
        }
    }
    // A reused bill starts as a plain one; left at 2, ResetBill would make it golden again.
    amount = 1;
}
