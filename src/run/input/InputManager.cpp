/*
 * Turns a pointer drag into a swipe of -1, 0 or 1 and keeps bills moving while it lasts. Update
 * measures the drag each frame and hands the direction to SetMySwipe, which announces a new one
 * and starts the repetition routine. Update ignores the pointer until InputDown is called, and
 * drags make no swipe until the level starts.
 */
#include "run/input/InputManager.h"

#include "platform/input/Input.h"
#include "run/state/GameManager.h"
#include "run/level/LevelManager.h"
#include "run/stack/Stack.h"
#include "services/RCW.h"

void InputManager::Start() {
    if (LevelManager* lm = LevelManager::Instance()) {
        levelStart_ = lm->LevelStartEvent.Connect([this](LevelManager&) { swipeOn = true; });
    }
    swipeOn = false;
    inputOn = false;
}

void InputManager::InputDown() {
    OnInputDown.Emit(*this);
    inputOn = true;
}

void InputManager::Update() {
    if (!inputOn) {
        hold = false;
        return;
    }
    using engine::Input;
    const float x = Input::mousePosition().x;
    if (Input::GetMouseButtonDown(0)) {
        startXPos = currentXPos = x;
        distance = 0.0f;
        OnInputDown.Emit(*this);
        hold = true;
    }
    if (Input::GetMouseButton(0)) {
        currentXPos = x;
        distance = x - startXPos;
        // The reference trails the finger at most maxDistance behind, so turning
        // back changes the swipe as soon as the finger passes it.
        if (distance > maxDistance) {
            // With a limit of 10, a start at 0 and the finger at 30, the start moves to 20; going
            // back to 19 then gives -1, a swipe the other way.
            distance = maxDistance;
            startXPos = x - maxDistance;
        } else if (distance < -maxDistance) {
            distance = -maxDistance;
            startXPos = x + maxDistance;
        }
        OnInputHold.Emit(*this);
    }
    if (Input::GetMouseButtonUp(0)) {
        // Cleared before the swipeOn step below, which would otherwise bring the swipe back in the
        // same frame.
        distance = 0.0f;
        SetMySwipe(0);
        hold = false;
        StopRepetition();
        OnInputUp.Emit(*this);
    }
    if (swipeOn) {
        SetMySwipe(distance > 0.5f ? 1 : (distance < -0.5f ? -1 : 0));
    }
}

void InputManager::SetMySwipe(int value) {
    if (value == mySwipe_) return;
    mySwipe_ = value;
    // A stop sends no event; a step still running sees the 0 and ends itself.
    if (value == 0) return;
    SwipeEvent.Emit(*this, SwipeEventArgs{value});
    StopRepetition();
    repetition_ = StartRoutine(SwipeRepetition());
}

void InputManager::StopRepetition() {
    if (repetition_) StopRoutine(repetition_);
    repetition_ = {};
}

engine::Routine InputManager::SwipeRepetition() {
    // One bill per step; the next step is a fresh routine, as long as the run goes on.
    auto& left = StackHandler::leftHandStackList;
    auto& right = StackHandler::rightHandStackList;
    // An empty hand moves nothing, yet the steps go on, so bills that arrive mid-swipe still move.
    if (mySwipe_ > 0 && !left.empty()) {
        if (Stack* bill = left.back().Get()) bill->ActOnSwipe(mySwipe_);
    } else if (mySwipe_ < 0 && !right.empty()) {
        if (Stack* bill = right.back().Get()) bill->ActOnSwipe(mySwipe_);
    }
    if (mySwipe_ == 0) {
        repetition_ = {};
        co_return;
    }
    const Ref<GameManager> game(GameManager::Instance());
    const float multiplier =
        game != nullptr ? game->MoneyMovementDurationMultiplier() : RCW::MONEY_MOVEMENT_DURATION_MULTIPLIER();
    co_await Seconds{multiplier * 0.02f};
    // Looked up again because the manager may have gone during the wait.
    GameManager* gm = game.Get();
    if (gm != nullptr && gm->gameOn) {
        repetition_ = StartRoutine(SwipeRepetition());
    } else {
        repetition_ = {};
    }
}
