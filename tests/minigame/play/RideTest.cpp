/*
 * Plays the ride frame by frame and checks how bills drop, how the tower sinks, which walls it
 * passes and how passed areas change colour. Each test builds the scene, sets the hands and
 * completes the level, in that order, and so starts with an active controller and the holder at
 * local z 0. Walls are placed before the climb so that they already stand when the ride begins.
 * Most checks compare the controller's public state before and after a single step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "minigame/MinigameFixture.h"
#include "run/stack/Stack.h"

using minigametest::kFinishZ;
using minigametest::MinigameFixture;
using minigametest::MinigameScene;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Where the couple's holder starts the ride.
constexpr float kRideStartZ = kFinishZ + 0.5f;

class RideTest : public MinigameFixture {
protected:
    MinigameController& C(MinigameScene& m) { return *m.rig.controller; }
    // Local z counts from the start of the ride, so world z is kRideStartZ plus this value.
    float Z(MinigameScene& m) { return C(m).characterHolder->localPosition().z; }
    // Counts the non-preset cues with exactly these values. The tests use 0.4 and 1.0 for a single
    // drop, 1.0 and 0.0 for passing a wall.
    static int Transients(const engine::HapticsRecorder& h, float intensity, float sharpness) {
        int n = 0;
        for (const auto& cue : h.cues()) {
            if (!cue.preset && cue.intensity == intensity && cue.sharpness == sharpness) ++n;
        }
        return n;
    }
};

TEST_F(RideTest, FirstBillDropsOnceTheHolderHasMovedAndTheTowerSinksAGapPerBill) {
    MinigameScene m = Build();
    StartWithHands(m, 3, 3);
    CompleteAndClimb(m);
    MinigameController& c = C(m);
    // The front of the list is the lowest bill. The pointer is taken now because the bill leaves
    // the list when it drops.
    const MinigameMoney* bottom = c.money.front().Get();
    haptics().Clear();

    world().Step(1);  // z is 0 at the check: the couple only moves
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.money.size(), 6u);
    EXPECT_GT(Z(m), 0.0f);
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Info, "CurrentZPos : 0"));

    // Read before the step, because the bill drops where the couple stands before that frame's
    // movement.
    const float dropZ = Z(m);
    world().Step(1);  // past 0: the bottom bill drops on the floor where it stands
    EXPECT_EQ(c.count, 1);
    ASSERT_EQ(c.money.size(), 5u);
    EXPECT_EQ(bottom->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(bottom->transform().position().y, 0.0f);
    EXPECT_NEAR(bottom->transform().position().z, kRideStartZ + dropZ, 1e-4f);
    EXPECT_EQ(Transients(haptics(), 0.4f, 1.0f), 1);
    EXPECT_FALSE(c.lostStack);

    // At factor 1 the top sinks moneyVerticalGap per moneyDistance travelled.
    for (int frame = 0; frame < 20; ++frame) {
        const float z0 = Z(m);
        const float y0 = c.mainStackObject->localPosition().y;
        world().Step(1);
        EXPECT_FLOAT_EQ(c.movingDownScale, 1.0f);
        EXPECT_NEAR(y0 - c.mainStackObject->localPosition().y, 0.3f * (Z(m) - z0), 1e-5f);
        // One bill per unit of distance.
        EXPECT_EQ(c.count, static_cast<int>(std::ceil(z0)));
    }
}

// One row for WallTest: wall height, bills in the tower, whether the couple gets through and how
// many bills that costs, which is 0 when the wall blocks.
struct WallCase {
    float height;
    int bills;
    bool passes;
    int released;
};

// The price is the height divided by 0.4, rounded up: 1.0 costs 3 bills and 2.1 costs 6. The tower
// must be higher than the wall, not equal: 10 bills reach 4.0 and are stopped by a wall of 4.0,
// while 11 pass and lose 10.
class WallTest : public RideTest, public ::testing::WithParamInterface<WallCase> {};

// A bill stands for 0.4 in height (thickness 0.1 + gap 0.3).
TEST_P(WallTest, LowerWallsCostBillsHigherOnesBlock) {
    const WallCase w = GetParam();
    MinigameScene m = Build();
    // The right hand takes the odd bill: 11 become 5 and 6.
    StartWithHands(m, w.bills / 2, w.bills - w.bills / 2);
    // Close enough to the start for the rays to hit it in the very first frame of the ride.
    MinigameObstacle* wall = PlaceWall(0.0f, kRideStartZ + 0.6f, w.height);
    CompleteAndClimb(m);
    MinigameController& c = C(m);
    EXPECT_FLOAT_EQ(c.heightforTile, 0.4f);
    haptics().Clear();

    world().Step(1);
    EXPECT_FLOAT_EQ(Z(m), 0.0f) << "no advance in a frame in which a ray hits";
    if (w.passes) {
        EXPECT_EQ(c.releaseMoneyCount, w.released);
        EXPECT_EQ(static_cast<int>(c.money.size()), w.bills - w.released);
        EXPECT_EQ(c.count, w.released);
        // With the collider off the rays no longer meet this wall, which frees the way for the
        // next frame.
        EXPECT_FALSE(wall->obstacleCollider->enabled());
        EXPECT_TRUE(c.lostStack);
        EXPECT_EQ(Transients(haptics(), 1.0f, 0.0f), 1);
        world().Step(1);
        EXPECT_EQ(Transients(haptics(), 1.0f, 0.0f), 2) << "the pulse again one frame later";
        EXPECT_GT(Z(m), 0.0f) << "passes through from the next frame on";
        // The dropped bills form a pile of 0.4 steps where the tower stood.
        std::vector<float> pile;
        // Bills still riding have a parent, so a missing parent marks the dropped ones. No further
        // bill has dropped by distance yet, so the pile holds just the price of the wall.
        for (Stack* bill : engine::FindObjectsOfType<Stack>()) {
            if (bill->transform().parent() == nullptr) pile.push_back(bill->transform().position().y);
        }
        std::sort(pile.begin(), pile.end());
        ASSERT_EQ(static_cast<int>(pile.size()), w.released);
        for (std::size_t i = 0; i < pile.size(); ++i) EXPECT_NEAR(pile[i], 0.4f * static_cast<float>(i), 1e-5f);
    } else {
        // The wall holds the couple until the tower has sunk; the minigame ends there.
        ASSERT_TRUE(world().StepUntil([&] { return !c.active; }, 6000));
        EXPECT_FLOAT_EQ(Z(m), 0.0f);
        EXPECT_EQ(static_cast<int>(c.money.size()), w.bills);
        EXPECT_EQ(c.count, 0);
        EXPECT_TRUE(wall->obstacleCollider->enabled());
        EXPECT_EQ(CompletedCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(HeightPerTile, WallTest,
                         ::testing::Values(WallCase{1.0f, 3, true, 3}, WallCase{1.0f, 2, false, 0},
                                           WallCase{4.0f, 10, false, 0}, WallCase{4.0f, 11, true, 10},
                                           WallCase{2.1f, 12, true, 6}));

TEST_F(RideTest, SinkingFactorGrowsAfterAMultiBillDropAndResetsOnASingleOne) {
    MinigameScene m = Build();
    StartWithHands(m, 6, 6);
    PlaceWall(0.0f, kRideStartZ + 0.6f, 1.0f);  // costs 3 bills
    CompleteAndClimb(m);
    MinigameController& c = C(m);
    world().Step(1);
    // The factor grows by the frame time per frame, doubled while the left ray is blocked. The
    // drop frame counts as blocked, giving 1 + 2/60; afterwards the wall is off and growth falls
    // to 1/60.
    ASSERT_TRUE(c.lostStack);
    // Blocked left ray and lost stack: twice the frame time in the frame of the drop.
    EXPECT_NEAR(c.movingDownScale, 1.0f + 2.0f * kDt, 1e-5f);
    for (int frame = 0; frame < 10; ++frame) {
        const float before = c.movingDownScale;
        world().Step(1);
        ASSERT_TRUE(c.lostStack);
        EXPECT_NEAR(c.movingDownScale - before, kDt, 1e-5f);
    }
    // The next single drop (beyond 3 units) resets it.
    ASSERT_TRUE(world().StepUntil([&] { return c.count == 4; }, 1200));
    // The three bills paid at the wall are part of count, so the next drop by distance comes only
    // beyond z 3 and is the fourth.
    EXPECT_FALSE(c.lostStack);
    EXPECT_FLOAT_EQ(c.movingDownScale, 1.0f);
}

TEST_F(RideTest, SinkingFactorGrowsTwiceAsFastWhileTheLeftRayIsBlocked) {
    MinigameScene m = Build();
    StartWithHands(m, 5, 5);
    PlaceWall(0.0f, kRideStartZ + 0.6f, 4.0f);  // too high for 10 bills
    CompleteAndClimb(m);
    MinigameController& c = C(m);
    world().Step(1);
    // A blocked ray alone does not raise the factor; a lost stack is needed as well.
    EXPECT_FLOAT_EQ(c.movingDownScale, 1.0f);
    // Called directly to lose bills without passing the wall. The remaining 8 bills reach 3.2,
    // still below the wall's 4.0, so the left ray stays blocked.
    c.ReleaseMoney(2);
    EXPECT_TRUE(c.lostStack);
    EXPECT_EQ(c.count, 2);
    for (int frame = 0; frame < 10; ++frame) {
        const float before = c.movingDownScale;
        world().Step(1);
        EXPECT_NEAR(c.movingDownScale - before, 2.0f * kDt, 1e-5f);
        EXPECT_FLOAT_EQ(Z(m), 0.0f);
    }
}

TEST_F(RideTest, RightRayAloneAlsoStopsTheCouple) {
    MinigameScene m = Build();
    StartWithHands(m, 5, 5);
    // Only the right ray (x = 1.55) meets this wall.
    PlaceWall(3.0f, kRideStartZ + 0.6f, 4.0f);
    CompleteAndClimb(m);
    MinigameController& c = C(m);
    for (int frame = 0; frame < 5; ++frame) world().Step(1);
    EXPECT_FLOAT_EQ(Z(m), 0.0f);
    // Steering left clears the wall.
    m.rig.steering->DeactivateInput();
    auto& holder = *c.characterHolder;
    holder.SetLocalPosition({-1.0f, 0.0f, 0.0f});
    world().Step(2);
    EXPECT_GT(Z(m), 0.0f);
}

TEST_F(RideTest, PassedAreasTakeTheColourOfTheirIndexParity) {
    settings().platformAreaLength = 1.0f;
    settings().platformAreaCount = 3.0f;
    MinigameScene m = Build();
    StartWithHands(m, 5, 5);
    const auto& areas = m.rig.generator->platformAreas;
    ASSERT_EQ(areas.size(), 3u);
    // Differs from both passed-area colours, so any repaint shows. Area 1 begins with the other
    // parity's colour to show that it is really repainted and not just left alone.
    const Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
    areas[0]->SetSpriteColor(magenta);
    areas[1]->SetSpriteColor(settings().paColor1);  // the wrong parity's colour
    areas[2]->SetSpriteColor(magenta);
    CompleteAndClimb(m);
    MinigameController& c = C(m);
    EXPECT_EQ(c.currentPlatformArea.Get(), areas[0].Get());
    EXPECT_FLOAT_EQ(c.platformAreaCheckLength, 0.5f);

    // World z is then 50.5 + 1.5 = 52, the far end of area 0, which spans 51 to 52. The extra
    // frame lets the controller react to that position.
    ASSERT_TRUE(world().StepUntil([&] { return Z(m) > 1.5f; }, 600));
    world().Step(1);
    EXPECT_EQ(areas[0]->areaSprite->material()->color(), settings().paColor1);
    EXPECT_EQ(areas[1]->areaSprite->material()->color(), settings().paColor1) << "not passed yet";
    EXPECT_EQ(c.currentPlatformAreaIndex, 1);

    ASSERT_TRUE(world().StepUntil([&] { return Z(m) > 4.0f || !c.active; }, 600));
    // The wait also ends when the ride does, so this makes sure that the distance was reached: z 4
    // is world 54.5, behind the last area's end at 54.
    ASSERT_TRUE(c.active);
    EXPECT_EQ(areas[1]->areaSprite->material()->color(), settings().paColor2);
    EXPECT_EQ(areas[2]->areaSprite->material()->color(), settings().paColor1);
    // Past the last area the current area stays the last one.
    EXPECT_EQ(c.currentPlatformAreaIndex, 2);
    EXPECT_EQ(c.currentPlatformArea.Get(), areas[2].Get());
}

// With no areas the current area is null for the whole ride. The ride must still finish, raise its
// event once and log no error.
TEST_F(RideTest, ACourseWithoutAreasIsRiddenToTheEnd) {
    settings().platformAreaCount = 0.0f;
    MinigameScene m = Build();
    StartWithHands(m, 2, 2);
    CompleteAndClimb(m);
    EXPECT_EQ(C(m).currentPlatformArea.Get(), nullptr);
    ASSERT_TRUE(world().StepUntil([&] { return !C(m).active; }, 3000));
    EXPECT_EQ(CompletedCount(), 1);
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0) << world().log().Dump();
}

}  // namespace
