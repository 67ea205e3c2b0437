#pragma once

#include "common/modules/Singleton.h"
#include "platform/Prelude.h"
#include "run/input/SwipeEventArgs.h"

// Turns the primary pointer into press, hold, release and sideways swipes,
// and while a swipe is held hands a bill of the source hand to its flight
// every few hundredths of a second.
class InputManager : public Singleton<InputManager> {
public:
    Signal<InputManager&> OnInputDown;
    Signal<InputManager&> OnInputHold;
    Signal<InputManager&> OnInputUp;
    bool inputOn = false;
    Signal<InputManager&, const SwipeEventArgs&> SwipeEvent;
    bool swipeOn = false;
    bool hold = false;
    float startXPos = 0.0f;
    float currentXPos = 0.0f;
    float maxDistance = 100.0f;
    float distance = 0.0f;

    void Start() override;
    void Update() override;

    // Called by the start screen's play control; the only switch that turns input on.
    void InputDown();

    int MySwipe() const { return mySwipe_; }
    void SetMySwipe(int value);

private:
    engine::Routine SwipeRepetition();
    void StopRepetition();

    int mySwipe_ = 0;
    RoutineHandle repetition_;
    ScopedConnection levelStart_;
};
