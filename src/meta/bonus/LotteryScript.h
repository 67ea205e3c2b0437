#pragma once

#include "platform/Prelude.h"
#include "platform/ui/RectTransform.h"

class GameManager;
class PlayerCharacterScript;
struct LotteryEventArgs;

// The lottery wheel a lottery gate brings in: a strip of the numbers 1 to 9
// and 0 scrolls up in steps, slowing for the last quarter, and the number it
// stops on pays 50 bills to the character who entered the gate when it
// matches the gate's number.
class LotteryScript : public engine::Behaviour {
public:
    // The strip: one number every kCellHeight, three steps per number.
    static constexpr float kStripStartY = -380.0f;
    static constexpr float kStripWrapY = 3745.0f;
    static constexpr float kStepHeight = 125.0f;
    static constexpr float kCellHeight = 375.0f;
    static constexpr int kCells = 10;
    static constexpr float kFastInterval = 0.02f;
    static constexpr float kSlowInterval = 0.06f;
    static constexpr int kMinSteps = 33;
    static constexpr int kMaxSteps = 65;
    static constexpr float kShownX = 50.0f;
    static constexpr float kHiddenX = 400.0f;
    static constexpr float kSlide = 0.5f;
    static constexpr float kReturnDelay = 0.5f;
    static constexpr int kPrize = 50;

    Ref<engine::RectTransform> lotteryTransform;
    Ref<engine::RectTransform> numbersTransform;
    int stoppedNumber = 0;
    float luckyNumber = 0.0f;
    Ref<PlayerCharacterScript> winner;

    void Awake() override;
    void Start() override;

    void BringLottery();
    void ReturnLottery();

    void OnLottery(GameManager& sender, const LotteryEventArgs& args);

    // The step count for a random draw in [33, 65]: raised to a multiple of 3.
    static int StepCount(int drawn);
    // The step from which the interval is slow: i > this (halves to even).
    static int SlowAfter(int steps);
    // The number shown at the strip's y.
    static int NumberAt(float y);
    // The number drawn in the strip's cell `cell` (0 at the start position).
    static int CellNumber(int cell);

private:
    engine::Routine Spin();
    void Subscribe();

    ScopedConnection lottery_;
    RoutineHandle spin_{};
};
