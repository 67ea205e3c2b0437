#pragma once

#include <vector>

#include "common/conditionals/ConditionalHandle.h"
#include "platform/Prelude.h"
#include "platform/tween/TweenHandle.h"
#include "run/stack/MoneySkin.h"
#include "run/characters/PlayerChar.h"
#include "run/input/SwipeDirection.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace engine {
class Renderer;
class Collider;
}
class Stack;
class GameManager;
class InputManager;

// A banknote: rests in a hand stack, flies along an arc to the other hand on a
// swipe and back again on a swipe against its flight. The two hand lists are
// the game's record of the carried money.
class StackHandler : public engine::Behaviour {
public:
    using HandList = std::vector<engine::Ref<Stack>>;

    // Bottom first. A bill in flight is in neither list. Bills join a hand
    // only through PutInHand, which records where; whoever takes a bill out of
    // a list takes it out of play too (OnHide), so the bill knows it is gone.
    static HandList leftHandStackList;
    static HandList rightHandStackList;
    static constexpr float stackThickness = 0.1f;
    static Vector3 initialScale;

    // The list of a side (-1 left, anything else right).
    static HandList& HandListOf(int side) { return side < 0 ? leftHandStackList : rightHandStackList; }
    static void ClearHandLists();

    Ref<Stack> st;
    Ref<Transform> tr;
    Ref<engine::Renderer> rend;
    Ref<engine::Collider> col;
    engine::TweenHandle rotateTween;
    engine::TweenHandle scaleTween;
    SwipeDirection swipeDirection = SwipeDirection::None;
    bool hasPath = false;
    PlayerChar playerChar = PlayerChar::Left;
    int stackIndex = 0;
    Vector3 midPos{0.0f};
    Quaternion initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Pending delayed scale punch; cleared when it runs or is cancelled.
    Ambergrid::Modules::ConditionalHandle stackScale;
    float newDuration = 0.0f;
    Vector3 initialPos{0.0f};
    Vector3 targetPos{0.0f};
    float timeElapsed = 0.0f;
    float directionChanger = 1.0f;
    bool isHided = false;
    int amount = 1;
    Ambergrid::Variables::IntVariable* activeMoneySkin = nullptr;
    float leftHandX = 0.0f, leftHandY = 0.0f, leftHandZ = 0.0f;
    float rightHandX = 0.0f, rightHandY = 0.0f, rightHandZ = 0.0f;

    void Awake() override;
    void OnDisable() override;

    void OnAppear();
    void OnHide();
    void ActOnSwipe(int swipe);
    void ScaleOnStack(float delay);
    void RePosition();
    // On top of the hand of `side` (-1 left, else right): appended to its list,
    // with stackIndex its index there.
    void PutInHand(int side);
    // The slot `index` of the hand of `side`: stackIndex and local position.
    // For callers that walk a list and so know each bill's index.
    void TakeSlot(int side, int index);
    void UpgradeDollar();
    void SetMoneySkin(MoneySkin skin);

protected:
    StackHandler() = default;

private:
    void ResetBill();
    void CaptureHandAnchors();
    void MoveOnPath(SwipeDirection target);
    void RotateOnPath(int swipe);
    engine::Routine Flight();
    void Land();
    void ScaleOnLand();
    void OnSwipe(int swipe);
    void CancelStackScale();
    // Removes this bill from the hand list it was put in, if that list still
    // holds it; the side it was in, or 0.
    int RemoveFromHandLists();
    // This bill's index in `list`, or -1. Its own stackIndex first: bills join
    // only at the top, so one whose index went stale moved down, and the
    // search starts just below it.
    int IndexIn(const HandList& list);
    Stack* Self();

    RoutineHandle flightRoutine_;
    // The side of the hand list this bill was put in, 0 once it left it (or
    // was taken out of play): landings and pool returns check one slot
    // instead of searching both lists.
    int inHand_ = 0;
    SwipeDirection flightTarget_ = SwipeDirection::None;
    Ref<GameManager> gameManager_;
    ScopedConnection swipeConnection_;
    ScopedConnection skinConnection_;
};
