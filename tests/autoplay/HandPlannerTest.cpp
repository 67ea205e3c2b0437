// The planner that picks the hand the bills should go to before the next row.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/HandPlanner.h"

namespace {

using autoplay::ChooseHand;
using autoplay::Hands;
using autoplay::PlanValue;
using autoplay::RunState;
using autoplay::TrackEffect;
using autoplay::TrackItem;
using E = TrackEffect;

// Lanes and hands share these values; as an answer from ChooseHand, 0 means leave the bills where
// they are.
constexpr int kLeft = -1;
constexpr int kRight = 1;

// The run stands at z 0, so an item's z is also its distance. At 20 units a second an item at 40
// is two seconds away, time for 120 bills at one per 1/60 s. flightSeconds keeps its default.
RunState At(int left, int right, float shield = 0.0f) {
    RunState state;
    state.hands = Hands{left, right};
    state.z = 0.0f;
    state.speed = 20.0f;
    state.secondsPerBill = 1.0f / 60.0f;
    state.shieldSeconds = shield;
    return state;
}

TEST(HandPlanner, OneRowOfTrackObjectsMovesEachHandAsTheGameWould) {
    // Each item reads effect, amount, lane, z. Thirds are rounded down before they are taken away:
    // the fan takes 10 / 3 = 3 and leaves 7, but 2 / 3 = 0 and leaves both bills; a stumble takes
    // 2 of 7. The lottery case is 30 - 20 + 50 / 10 = 15.
    const struct {
        const char* what;
        TrackItem item;
        int before;  // bills in that hand
        float value; // what the hands are worth after it
    } cases[] = {
        {"add", {E::Add, 10, kLeft, 40.0f}, 7, 17.0f},
        {"subtract carries its minus", {E::Subtract, -4, kLeft, 40.0f}, 7, 3.0f},
        {"subtract past zero", {E::Subtract, -9, kLeft, 40.0f}, 7, 0.0f},
        {"multiply", {E::Multiply, 3, kLeft, 40.0f}, 4, 12.0f},
        {"divide truncates", {E::Divide, 2, kLeft, 40.0f}, 7, 3.0f},
        {"gold doubles the worth", {E::Gold, 0, kLeft, 40.0f}, 6, 12.0f},
        {"barrier keeps the bills below it", {E::Barrier, 5, kLeft, 40.0f}, 30, 5.0f},
        {"saw or vacuum eats the hand", {E::Eater, 0, kLeft, 40.0f}, 30, 0.0f},
        {"fan blows away a third", {E::Fan, 0, kLeft, 40.0f}, 10, 7.0f},
        {"fan leaves two bills", {E::Fan, 0, kLeft, 40.0f}, 2, 2.0f},
        {"stumble drops a third", {E::Stumble, 0, kLeft, 40.0f}, 7, 5.0f},
        {"bank keeps the money", {E::Bank, 0, kLeft, 40.0f}, 6, 6.0f},
        {"lottery takes twenty for a tenth of fifty", {E::Lottery, 3, kLeft, 40.0f}, 30, 15.0f},
        {"a gate in the other lane", {E::Multiply, 3, kRight, 40.0f}, 7, 7.0f},
    };
    // A plan with a single entry for the single row: the bills stay in the left hand, so the
    // result shows the effect alone, without any swipe.
    const int stay[] = {kLeft};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TrackItem> ahead{c.item};
        EXPECT_FLOAT_EQ(PlanValue(At(c.before, 0), ahead, stay), c.value);
    }
}

TEST(HandPlanner, PicksTheHandForTheNextRowLookingFurtherAhead) {
    // In the first case staying left gives 10 - 3 = 7, while moving right gives 10 * 2 = 20. At a
    // distance of 1 there is 0.05 s, three bills at most even before their flight is counted, so
    // no move is made. A shield of 5 s reaches 100 units and covers the divider at 40: staying
    // keeps 10, moving would leave 9. In the lost cause, moving right still holds 8 - 7 = 1 bill
    // up to the last row, where staying holds none. In the tie, the two rows are 2 units apart,
    // too close to change hands between them.
    const struct {
        const char* what;
        RunState state;
        std::vector<TrackItem> ahead;
        int hand;
    } cases[] = {
        {"to the multiplier, away from the subtraction", At(10, 0),
         {{E::Subtract, -3, kLeft, 40.0f}, {E::Multiply, 2, kRight, 40.0f}}, kRight},
        {"already in the better hand", At(0, 10), {{E::Divide, 2, kLeft, 40.0f}, {E::Add, 5, kRight, 40.0f}}, 0},
        {"away from a saw", At(0, 12), {{E::Eater, 0, kRight, 30.0f}}, kLeft},
        {"away from a barrier", At(30, 0), {{E::Barrier, 5, kLeft, 40.0f}}, kRight},
        {"nothing ahead", At(5, 5), {}, 0},
        {"too close to move a bill in time", At(10, 0),
         {{E::Subtract, -3, kLeft, 1.0f}, {E::Multiply, 2, kRight, 1.0f}}, 0},
        {"a shield makes the divider harmless", At(10, 0, 5.0f),
         {{E::Divide, 2, kLeft, 40.0f}, {E::Subtract, -1, kRight, 40.0f}}, 0},
        {"away from a bank: banked bills miss the finish's bonuses", At(10, 0), {{E::Bank, 0, kLeft, 40.0f}}, kRight},
        {"a lost cause still keeps bills as long as it can", At(8, 0),
         {{E::Eater, 0, kLeft, 30.0f}, {E::Subtract, -7, kRight, 30.0f}, {E::Eater, 0, kLeft, 60.0f},
          {E::Eater, 0, kRight, 60.0f}},
         kRight},
        {"the bills meet a barrier before the shield does", At(30, 0, 5.0f), {{E::Barrier, 5, kLeft, 40.0f}}, kRight},
        // Left first for +5, then right for x3 (45) beats right at once (21):
        // the move waits until the first row is passed.
        {"bills for a later row wait", At(10, 0),
         {{E::Add, 5, kLeft, 40.0f}, {E::Subtract, -3, kRight, 40.0f}, {E::Divide, 2, kLeft, 80.0f},
          {E::Multiply, 3, kRight, 80.0f}},
         0},
        {"a later row's gain decides a tie now", At(10, 0),
         {{E::Add, 5, kLeft, 40.0f}, {E::Add, 5, kRight, 40.0f}, {E::Multiply, 3, kRight, 42.0f}}, kRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseHand(c.state, c.ahead), c.hand);
    }
}

// A long stack cannot cross in time for a near row: only what a held swipe
// moves before the row counts.
TEST(HandPlanner, MovesOnlyAsManyBillsAsTheSwipeCanBeforeTheRow) {
    RunState state = At(100, 0);
    // Without flight time the whole 0.505 s before the row is available for sending bills.
    state.flightSeconds = 0.0f;
    // Just over 0.5 s away at 20 units a second: 30 bills at one a frame.
    const std::vector<TrackItem> ahead{{E::Multiply, 2, kRight, 10.1f}};
    const int right[] = {kRight};
    // 70 bills stay behind and the 30 that crossed are doubled: 130, against 100 for not moving,
    // which is why the choice below is the right hand.
    EXPECT_FLOAT_EQ(PlanValue(state, ahead, right), 70.0f + 60.0f);
    EXPECT_EQ(ChooseHand(state, ahead), kRight);
}

}  // namespace
