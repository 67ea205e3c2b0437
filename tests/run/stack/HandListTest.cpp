#include <gtest/gtest.h>

#include <algorithm>

#include "run/RunFixture.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class HandListTest : public RunFixture {
protected:
    RunScene Ready() {
        RunScene s = BuildRun({.level = 2});
        world().Step(1);
        return s;
    }
    // How often `bill` is in the list of `side`.
    static long Copies(int side, const Stack* bill) {
        const auto& list = StackHandler::HandListOf(side);
        return std::count_if(list.begin(), list.end(), [bill](const Ref<Stack>& r) { return r.Get() == bill; });
    }
    // Takes the bill at `index` out of the left hand as an obstacle does,
    // without realigning the bills above it.
    static Stack* KnockOut(RunScene& s, std::size_t index) {
        auto& left = StackHandler::leftHandStackList;
        Stack* knocked = left[index].Get();
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        s.game->SetLeft(s.game->Left() - 1);
        --s.game->totalCount;
        knocked->OnHide();
        return knocked;
    }
};

TEST_F(HandListTest, BillsAboveAGapStillLeaveAndLandExactlyOnce) {
    RunScene s = Ready();
    KnockOut(s, 1);
    // The top bill's recorded index is one too high now.
    Stack* top = Hand(-1).back();
    ASSERT_EQ(top->stackIndex, 4);
    top->ActOnSwipe(1);
    EXPECT_EQ(Copies(-1, top), 0);
    EXPECT_EQ(s.game->Left(), 3);
    ASSERT_TRUE(world().StepUntil([&] { return !top->hasPath; }, 60));
    EXPECT_EQ(Copies(1, top), 1);
    EXPECT_EQ(Hand(1).size(), 6u);
    EXPECT_EQ(top->stackIndex, 5);
    EXPECT_EQ(s.game->Right(), 6);
    EXPECT_EQ(s.game->totalCount, 9);
}

TEST_F(HandListTest, ARestingBillGoingBackToThePoolLeavesItsListEvenAboveAGap) {
    RunScene s = Ready();
    Stack* knocked = KnockOut(s, 0);
    s.pool->ReturnObject(&knocked->gameObject());
    ASSERT_EQ(Hand(-1).size(), 4u);
    EXPECT_EQ(s.game->Left(), 4);
    EXPECT_EQ(s.game->totalCount, 9);

    // Recorded at 2, resting at 1.
    Stack* resting = Hand(-1)[1];
    ASSERT_EQ(resting->stackIndex, 2);
    s.pool->ReturnObject(&resting->gameObject());
    EXPECT_EQ(Copies(-1, resting), 0);
    EXPECT_EQ(Hand(-1).size(), 3u);
    EXPECT_EQ(s.game->Left(), 3);
    EXPECT_EQ(s.game->totalCount, 8);
    EXPECT_EQ(Hand(1).size(), 5u);

    s.game->ReArrangeStacks(PlayerChar::Left);
    const auto left = Hand(-1);
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i]->stackIndex, static_cast<int>(i));
        EXPECT_NEAR(left[i]->transform().localPosition().y, 1.0f + 0.1f * static_cast<float>(i), 1e-5f);
    }
}

TEST_F(HandListTest, RePositionFindsABillWhoseIndexWentStale) {
    RunScene s = Ready();
    KnockOut(s, 0);
    KnockOut(s, 0);
    Stack* bill = Hand(-1).back();
    ASSERT_EQ(bill->stackIndex, 4);
    bill->RePosition();
    EXPECT_EQ(bill->stackIndex, 2);
    EXPECT_NEAR(bill->transform().localPosition().y, 1.2f, 1e-5f);
    // A bill taken out of play is in no hand: it keeps its place.
    Stack* out = KnockOut(s, 0);
    const Vector3 before = out->transform().localPosition();
    out->RePosition();
    EXPECT_EQ(out->transform().localPosition(), before);
}

// The flight tuning is the level's: read when its game state wakes, so a remote
// change during a level shows from the next level on.
TEST_F(HandListTest, FlightsUseTheMultiplierTheirLevelStartedWith) {
    remote().Set("money_speed_multiplier", 1.0f);
    RunScene s = Ready();
    remote().Set("money_speed_multiplier", 0.5f);
    Stack* bill = Hand(-1).back();
    bill->ActOnSwipe(1);
    EXPECT_NEAR(bill->newDuration, 1.0f * 0.03f * 7.0f, 1e-6f);
    ASSERT_TRUE(world().StepUntil([&] { return !bill->hasPath; }, 60));
    for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                           &s.input->gameObject(), &s.path->gameObject()}) {
        Object::Destroy(go);
    }
    world().Step(1);

    RunScene next = Ready();
    Stack* nextBill = Hand(-1).back();
    nextBill->ActOnSwipe(1);
    EXPECT_NEAR(nextBill->newDuration, 0.5f * 0.03f * 7.0f, 1e-6f);
    EXPECT_FLOAT_EQ(next.game->MoneyMovementDurationMultiplier(), 0.5f);
}

}  // namespace
