/*
 * Sends the running couple into each kind of hazard and checks what happens to the bills in their
 * hands, to the characters and to the hazard itself. A typical test builds the track, sets the
 * hands, places a hazard some way ahead and runs to a given z before it counts. Side -1 is the
 * left hand and 1 the right, and an untouched hand keeps the five bills it starts with.
 * ExpectBooksBalance follows most changes to the stacks, and ActiveBillCount shows whether removed
 * bills went back to the pool, which happens only after their exit animation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "run/obstacles/AirFanScript.h"
#include "run/obstacles/AxeScript.h"
#include "run/obstacles/EatingHazard.h"
#include "run/obstacles/ObstacleRotateScript.h"
#include "run/obstacles/ObstacleScript.h"
#include "run/obstacles/SawWheelScript.h"
#include "run/obstacles/StumbleScript.h"
#include "run/obstacles/VacuumScript.h"
#include "run/track/TrackFixture.h"

namespace {

using namespace content::run;
using tracktest::TrackFixture;

// The characters run in these lanes, so a hazard placed at one of them meets that side's character
// and stack.
constexpr float kLeftLane = -2.0f;
constexpr float kRightLane = 2.0f;

class HazardTest : public TrackFixture {
protected:
    // Holds a swipe in `direction` (+1 right) so bills fly across, for `seconds`.
    void HoldSwipe(int direction, float seconds) {
        pointer().Press({500.0f, 300.0f});
        // The press gets a frame of its own, so the 80 pixels that follow count as movement from
        // 500 and not as the starting point.
        world().Step();
        pointer().Move({500.0f + 80.0f * static_cast<float>(direction), 300.0f});
        world().StepSeconds(seconds);
        pointer().Release();
        world().Step();
    }
    // True only while the animator's base layer is in the stumble state, so it has to be asked
    // soon after the collision.
    static bool Stumbled(const PlayerCharacterScript& character) {
        return character.animator->GetCurrentAnimatorStateInfo(0).IsName("Stumble");
    }
    // The world y of every bill resting in a hand, bottom first, in the hand's own frame.
    std::vector<float> RestingHeights(int side) const {
        std::vector<float> heights;
        for (Stack* bill : Hand(side)) heights.push_back(bill->transform().localPosition().y);
        return heights;
    }
};

// --- Barrier ---------------------------------------------------------------

TEST_F(HazardTest, ABarrierCutsTheStackWhereTheLowestTouchingBillIsAndOnlyOnce) {
    Build();
    SetHand(-1, 10);
    // Bills rest at y 1 + 0.1 i and are 0.08 thick: from 1.35 up it meets index 4 first.
    auto* barrier = PlaceWith<ObstacleScript>(kBarrier, {kLeftLane, 1.35f, 10.0f});
    // Deep enough that the couple is still inside it when bills are added below.
    barrier->GetComponent<engine::BoxCollider>()->size.z = 6.0f;
    RunTo(10.0f);
    world().Step();
    EXPECT_TRUE(barrier->isTriggered);
    // Index 3 lies at 1.3 and reaches up to 1.34, just under the barrier's 1.35, while index 4
    // spans 1.36 to 1.44. The cut takes the touched bill and everything above it: 10 - 6 = 4.
    EXPECT_EQ(Count(-1), 4) << "indices 4-9 are gone";
    EXPECT_EQ(Count(1), 5);
    ExpectBooksBalance();

    // New bills land on the cut stack inside the barrier: it has had its touch.
    s_.game->CreateStacks(3, 0, true);
    // Three more frames inside the volume would give a barrier that still reacted the chance to
    // cut again.
    world().Step(3);
    EXPECT_EQ(Count(-1), 7);
    // The three new bills take indices 4 to 6, directly on top of the remaining four, so the
    // spacing stays at 0.1 with no gap where the lost bills were.
    const std::vector<float> expected{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};
    const std::vector<float> heights = RestingHeights(-1);
    ASSERT_EQ(heights.size(), expected.size());
    for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-4f) << i;
    ExpectBooksBalance();
}

TEST_F(HazardTest, AShieldKnocksABarrierAsideAndKeepsEveryBill) {
    Build();
    s_.leftCharacter->ActivateShield();
    auto* barrier = PlaceWith<ObstacleScript>(kBarrier, {kLeftLane, 1.05f, 10.0f});
    RunTo(11.0f);
    EXPECT_EQ(Count(-1), 5);
    // With the collider off, the barrier can no longer touch the bills as the couple passes.
    // isTriggered stays false because the shield's touch does not count as a cut.
    EXPECT_FALSE(barrier->col->enabled());
    EXPECT_FALSE(barrier->isTriggered);
    EXPECT_EQ(s_.leftCharacter->shield->transform().childCount(), 1) << "the shield's impact effect";
    world().StepSeconds(1.0f);
    // The barrier rises by 25 units from the 1.05 it was placed at.
    EXPECT_NEAR(barrier->transform().position().y, 26.05f, 1e-3f);
}

// A wide, tall volume over the middle of the track meets only bills in flight.
class FlyingBillTest : public HazardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FlyingBillTest, TakesEveryBillFlyingThroughIt) {
    Build();
    GameObject* hazard = Place(GetParam(), {0.0f, 0.0f, 20.0f});
    auto* box = hazard->GetComponent<engine::BoxCollider>();
    // Centred on x 0 and z 20, the box spans x -1 to 1 and z 5 to 35. The lanes at -2 and 2 stay
    // outside it, while the couple at z 12 is already well within its length, so each bill that
    // crosses has to pass through.
    box->size = {2.0f, 30.0f, 30.0f};
    box->center = {0.0f, 15.0f, 0.0f};
    RunTo(12.0f);
    HoldSwipe(1, 0.3f);
    // Time for bills still in the air to land or finish their exit; without it a late arrival
    // could be missed.
    world().StepSeconds(1.0f);
    EXPECT_EQ(Count(-1), 0);
    EXPECT_EQ(Count(1), 5) << "no bill arrived";
    ExpectBooksBalance();
    // Only the right hand's own five are left active, so the five that set out from the left hand
    // have been released.
    EXPECT_EQ(ActiveBillCount(), 5) << "the taken bills went back to the pool";
}

INSTANTIATE_TEST_SUITE_P(Hazards, FlyingBillTest, ::testing::Values(kBarrier, kAirFan));

// --- Saw wheel and vacuum ----------------------------------------------------

TEST_F(HazardTest, ASawWheelMovesToTheEdgeOfItsSide) {
    Build();
    struct Row {
        float x;
        float edge;
    };
    // The edge is chosen by the sign of x, and the centre line counts as left: 0 goes to -9.
    for (const Row r : {Row{-2.0f, -9.0f}, Row{2.0f, 9.0f}, Row{0.0f, -9.0f}}) {
        auto* saw = PlaceWith<SawWheelScript>(kSawWheel, {r.x, 0.0f, 40.0f});
        // The move happens in the hazard's first frame, not when it is placed.
        world().Step();
        EXPECT_EQ(saw->transform().localPosition(), Vector3(r.edge, 0.0f, 40.0f)) << "from x " << r.x;
    }
}

TEST_F(HazardTest, AVacuumOnTheRightTurnsToFaceTheTrack) {
    Build();
    GameObject* left = Place(kVacuum, {kLeftLane, 0.0f, 40.0f});
    GameObject* right = Place(kVacuum, {kRightLane, 0.0f, 40.0f});
    world().Step();
    const Transform& l = left->GetComponentInChildren<VacuumScript>()->transform();
    const Transform& r = right->GetComponentInChildren<VacuumScript>()->transform();
    EXPECT_EQ(l.localPosition().x, -4.0f);
    // Rotations are compared by the angle between them, since a quaternion and its negative
    // describe the same rotation.
    EXPECT_NEAR(engine::Angle(l.localRotation(), engine::QuaternionIdentity()), 0.0f, 1e-3f);
    EXPECT_EQ(r.localPosition().x, 4.0f);
    EXPECT_NEAR(engine::Angle(r.localRotation(), Euler(0.0f, 180.0f, 0.0f)), 0.0f, 1e-3f);
}

struct EaterCase {
    const char* prefab;
    float lane;
};

class EatingHazardTest : public HazardTest, public ::testing::WithParamInterface<EaterCase> {};

TEST_P(EatingHazardTest, EatsEveryEnteringBillUntilACharacterReachesIt) {
    const EaterCase& c = GetParam();
    // The lane's sign picks the hand under test, so the same steps serve both sides and -side is
    // the hand that must stay untouched.
    const int side = c.lane < 0.0f ? -1 : 1;
    Build();
    GameObject* root = Place(c.prefab, {c.lane, 0.0f, 10.0f});
    auto* hazard = root->GetComponentInChildren<EatingHazard>();
    auto* box = hazard->GetComponent<engine::BoxCollider>();
    // Centred near z 10, a depth of 8 reaches from about 6 to 14. The couple at z 9 therefore
    // stays inside for the rest of the test, and bills added later land within the hazard.
    box->size.z = 8.0f;
    RunTo(9.0f);
    world().Step();
    EXPECT_EQ(Count(side), 0) << "the outboard stack ran into it";
    EXPECT_EQ(Count(-side), 5);
    // Bills that land in the hand while it is still inside are eaten too.
    s_.game->CreateStacks(side < 0 ? 2 : 0, side < 0 ? 0 : 2, true);
    world().Step(2);
    EXPECT_EQ(Count(side), 0);
    // Eating bills does not set the flag; it is the character's touch that ends the eating.
    EXPECT_FALSE(hazard->isTriggered);
    ExpectBooksBalance();

    // Reaching in half a unit further it meets the character, and stops.
    Transform& t = root->GetComponentInChildren<EatingHazard>()->transform();
    // The shift is towards the centre of the track: +0.5 for a hazard on the left, -0.5 for one on
    // the right.
    t.SetPosition(t.position() + Vector3(-0.5f * static_cast<float>(side), 0.0f, 0.0f));
    world().Step(2);
    EXPECT_TRUE(hazard->isTriggered);
    s_.game->CreateStacks(side < 0 ? 3 : 0, side < 0 ? 0 : 3, true);
    world().Step(3);
    // All three new bills stay although the hazard still overlaps the hand, because it stopped at
    // the character.
    EXPECT_EQ(Count(side), 3);
    ExpectBooksBalance();
    world().StepSeconds(1.1f);
    // The three kept bills and the other hand's five make 8. The 1.1 second wait lets the eaten
    // ones finish their exit, during which they still count as active.
    EXPECT_EQ(ActiveBillCount(), 8) << "eaten bills are back in the pool";
}

INSTANTIATE_TEST_SUITE_P(Hazards, EatingHazardTest,
                         ::testing::Values(EaterCase{kSawWheel, kLeftLane}, EaterCase{kSawWheel, kRightLane},
                                           EaterCase{kVacuum, kLeftLane}, EaterCase{kVacuum, kRightLane}));

TEST_F(HazardTest, AShieldedCoupleStopsTheSawWhichCoastsAndRisesAway) {
    Build();
    s_.leftCharacter->ActivateShield();
    auto* saw = PlaceWith<SawWheelScript>(kSawWheel, {kLeftLane, 0.0f, 10.0f});
    RunTo(11.0f);
    EXPECT_EQ(Count(-1), 5);
    EXPECT_FALSE(saw->col->enabled());
    // The wheel is still slowing down at this point and has not stopped dead, while the collider
    // is already off and cannot eat the bills.
    EXPECT_TRUE(saw->wheelRotate->isSlowingDown);
    world().StepSeconds(1.0f);
    EXPECT_NEAR(saw->transform().position().y, 25.0f, 1e-3f);
}

TEST_F(HazardTest, AShieldedCoupleSilencesTheVacuumWhichStaysPut) {
    Build();
    s_.leftCharacter->ActivateShield();
    auto* vacuum = PlaceWith<VacuumScript>(kVacuum, {kLeftLane, 0.0f, 10.0f});
    // The vacuum shifts to its lane's edge in its first frame, so its position is recorded only
    // after that. Taken earlier, the final comparison would fail on this shift.
    world().Step();
    const Vector3 at = vacuum->transform().position();
    RunTo(11.0f);
    EXPECT_EQ(Count(-1), 5);
    EXPECT_FALSE(vacuum->col->enabled());
    EXPECT_FALSE(vacuum->particle->activeSelf());
    world().StepSeconds(1.0f);
    EXPECT_EQ(vacuum->transform().position(), at);
}

// --- Air fan -------------------------------------------------------------------

struct FanCase {
    int before;
    int after;
};

class AirFanTest : public HazardTest, public ::testing::WithParamInterface<FanCase> {};

// The loss is a third rounded down: 10 loses 3, and 3 loses 1. A hand of two or none keeps what it
// has, and the other hand is never charged.
TEST_P(AirFanTest, BlowsAwayAThirdOfAStackOfMoreThanTwo) {
    const FanCase& c = GetParam();
    Build();
    SetHand(1, c.before);
    Place(kAirFan, {kRightLane, 0.0f, 10.0f});
    RunTo(11.0f);
    world().Step();
    EXPECT_EQ(Count(1), c.after);
    EXPECT_EQ(Count(-1), 5);
    ExpectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(Hazards, AirFanTest,
                         ::testing::Values(FanCase{10, 7}, FanCase{3, 2}, FanCase{2, 2}, FanCase{0, 0}));

TEST_F(HazardTest, AnAirFanBlowsAtEveryEntryAndReadsTheSideOfTheCharacter) {
    Build();
    SetHand(-1, 10);
    // Across both lanes: each character loses a third of its own hand.
    auto* fan = PlaceWith<AirFanScript>(kAirFan, {0.0f, 0.0f, 10.0f});
    // Centred on x 0, a width of 6 reaches from -3 to 3 and so covers both lanes.
    fan->GetComponent<engine::BoxCollider>()->size.x = 6.0f;
    RunTo(11.0f);
    world().Step();
    // Each loss comes from the character's own hand: 10 / 3 = 3 leaves 7 on the left, and 5 / 3 =
    // 1 leaves 4 on the right.
    EXPECT_EQ(Count(-1), 7);
    EXPECT_EQ(Count(1), 4);
    // The same fan met again further on blows again.
    fan->transform().SetPosition({0.0f, 0.0f, 20.0f});
    RunTo(21.0f);
    world().Step();
    // The second pass works on what the first one left: 7 - 2 = 5 and 4 - 1 = 3. A fan keeps no
    // memory of an earlier touch, unlike the barrier.
    EXPECT_EQ(Count(-1), 5);
    EXPECT_EQ(Count(1), 3);
    ExpectBooksBalance();
    world().StepSeconds(0.7f);
    // The hands hold 5 + 3 = 8. The seven bills blown off in the two passes need the wait above
    // before they stop counting as active.
    EXPECT_EQ(ActiveBillCount(), 8) << "blown bills are back in the pool";
}

TEST_F(HazardTest, AShieldedCoupleStopsTheFan) {
    Build();
    s_.rightCharacter->ActivateShield();
    auto* fan = PlaceWith<AirFanScript>(kAirFan, {kRightLane, 0.0f, 10.0f});
    RunTo(11.0f);
    EXPECT_EQ(Count(1), 5);
    EXPECT_FALSE(fan->col->enabled());
    EXPECT_TRUE(fan->fanRotate->isSlowingDown);
    EXPECT_FALSE(fan->particle->activeSelf());
}

// --- Stumble block -------------------------------------------------------------

struct StumbleCase {
    const char* name;
    float x;
    int before;
    int after;
};

class StumbleTest : public HazardTest, public ::testing::WithParamInterface<StumbleCase> {};

TEST_P(StumbleTest, TripsTheCharacterWhoLosesAThirdOfTheBlocksSide) {
    const StumbleCase& c = GetParam();
    Build();
    SetHand(-1, c.before);
    auto* block = PlaceWith<StumbleScript>(kStumbleBlock, {c.x, 0.0f, 10.0f});
    // At x -2.5 the widened box spans -5.5 to 0.5 and meets the left lane alone; at x 0 it spans
    // -3 to 3 and meets both.
    block->GetComponent<engine::BoxCollider>()->size.x = 6.0f;
    RunTo(10.5f);
    world().Step();
    EXPECT_TRUE(block->isTriggered);
    const bool left = Stumbled(*s_.leftCharacter);
    const bool right = Stumbled(*s_.rightCharacter);
    // On the centre line both characters reach it at once; only the first counts.
    EXPECT_EQ(left + right, 1);
    if (c.x < 0.0f) {
        EXPECT_TRUE(left);
    }
    // The block's own side decides who pays. On the left, 7 loses 7 / 3 = 2 and a hand of 2 loses
    // nothing. A block at x 0 belongs to neither side, so a character trips but both hands stay
    // whole.
    EXPECT_EQ(Count(-1), c.after);
    EXPECT_EQ(Count(1), 5);
    ExpectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(Hazards, StumbleTest,
                         ::testing::Values(StumbleCase{"left", -2.5f, 7, 5}, StumbleCase{"small", -2.5f, 2, 2},
                                           StumbleCase{"centre", 0.0f, 7, 7}));

TEST_F(HazardTest, AStumbleBlockMetFirstBySomethingElseLetsTheCharacterPass) {
    Build();
    SetHand(-1, 9);
    auto* block = PlaceWith<StumbleScript>(kStumbleBlock, {kLeftLane, 0.0f, 10.0f});
    GameObject* crate = world().Create("Crate");
    auto* box = crate->AddComponent<engine::BoxCollider>();
    // The crate sits inside the block, so their overlap during the next steps uses up the block's
    // single touch before the couple gets there.
    box->isTrigger = true;
    crate->transform().SetPosition({kLeftLane, 0.25f, 10.0f});
    world().Step(3);
    EXPECT_TRUE(block->isTriggered);
    RunTo(11.0f);
    world().Step();
    // A working block would have taken 9 / 3 = 3 bills here.
    EXPECT_EQ(Count(-1), 9);
    EXPECT_FALSE(Stumbled(*s_.leftCharacter));
}

TEST_F(HazardTest, AShieldKnocksTheStumbleBlockAwayBeforeTheCharacterArrives) {
    Build();
    SetHand(-1, 9);
    s_.leftCharacter->ActivateShield();
    auto* block = PlaceWith<StumbleScript>(kStumbleBlock, {kLeftLane, 0.0f, 10.0f});
    RunTo(11.0f);
    EXPECT_EQ(Count(-1), 9);
    // A barrier loses its collider to the shield, but this block keeps its own. The bills are
    // spared because it has moved out of the way in time.
    EXPECT_TRUE(block->GetComponent<engine::BoxCollider>()->enabled()) << "its collider stays";
    world().StepSeconds(1.0f);
    EXPECT_NEAR(block->transform().position().y, 25.0f, 1e-3f);
}

TEST_F(HazardTest, AStumbleBlockCanMoveIntoTheLaneOfItsParentsSide) {
    Build();
    for (float parentX : {-3.0f, 3.0f}) {
        GameObject* parent = world().Create("Segment");
        parent->transform().SetPosition({parentX, 0.0f, 40.0f});
        // The override is passed in with the instantiation, so the flag is already set when the
        // block runs its first frame. The side comes from the parent's x: -3 sends the block to a
        // local x of -4, and 3 sends it to 4.
        GameObject* block = Instantiate(*Prefab::Find(kStumbleBlock), {parentX + 1.0f, 0.0f, 40.0f},
                                        engine::QuaternionIdentity(), &parent->transform(),
                                        {{"StumbleScript", {{"repositionAtStart", true}}}});
        world().Step();
        EXPECT_EQ(block->transform().localPosition().x, parentX > 0.0f ? 4.0f : -4.0f);
    }
}

// --- Spinning parts and the axe ---------------------------------------------------

TEST_F(HazardTest, ASpinningPartTurnsAtTwentyDegreesPerUnitOfSpeedAndCoastsToAStop) {
    Build();
    auto* part = PlaceWith<ObstacleRotateScript>(kSpinningPart, {0.0f, 0.0f, 40.0f});
    part->speed = 3.0f;
    // Summed turn about the part's up axis over `seconds`.
    const auto turn = [&](float seconds) {
        float total = 0.0f;
        // Rounding to the nearest frame keeps a product such as 0.6 x 60 from losing a frame if
        // the float falls just short of 36.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            const Quaternion before = part->transform().localRotation();
            world().Step();
            // Adding up the small turns counts the whole motion. The angle between the first and
            // last rotation could never exceed 180 degrees and would hide full turns.
            total += engine::Angle(before, part->transform().localRotation());
        }
        return total;
    };
    // Speed 3 x 20 = 60 degrees in one second.
    EXPECT_NEAR(turn(1.0f), 60.0f, 0.5f);
    // Under a quadratic ease-out the remaining speed follows (1 - t) squared, whose average is a
    // third of the starting value; this is where the divisor 3 below comes from.
    part->TurnOff();
    // From 3 to 0 over 0.5 s with the default ease-out: 60 x 0.5 / 3 degrees in all.
    EXPECT_NEAR(turn(0.6f), 10.0f, 1.0f);
    // The slow-down ended within the previous 0.6 seconds, so the part must now be completely
    // still.
    EXPECT_EQ(turn(0.5f), 0.0f);
}

TEST_F(HazardTest, AnAxeSwingsBetweenZeroAndItsAngleFiveTimesASecond) {
    Build();
    GameObject* left = Place(kAxe, {-3.0f, 0.0f, 40.0f});
    GameObject* right = Place(kAxe, {3.0f, 0.0f, 40.0f});
    world().Step();
    auto* leftAxe = left->GetComponentInChildren<AxeScript>();
    auto* rightAxe = right->GetComponentInChildren<AxeScript>();
    // The side decides the direction of the swing: negative on the left, positive on the right.
    EXPECT_EQ(leftAxe->rotation, -180.0f);
    EXPECT_EQ(rightAxe->rotation, 180.0f);
    EXPECT_EQ(right->transform().localPosition().x, 10.0f) << "the right pivot moves over";
    EXPECT_EQ(left->transform().localPosition().x, -3.0f);
    // At 60 frames a second, 24 steps last 0.4 seconds, which is one full swing out and back.
    for (int i = 0; i < 24; ++i) {
        world().Step();
        // A triangle wave of period 0.4 s, eased with 3p^2 - 2p^3.
        const float phase = std::fmod(Time::time() * 5.0f, 2.0f);
        // Folds the second half of the period back, so that the axe returns the way it came. At t
        // = 0.1 the phase is 0.5 and at t = 0.3 it is 1.5; both give p = 0.5, which eases to 0.5,
        // or 90 of the 180 degrees.
        const float p = phase <= 1.0f ? phase : 2.0f - phase;
        const float eased = p * p * (3.0f - 2.0f * p);
        for (const AxeScript* axe : {leftAxe, rightAxe}) {
            const Quaternion expected = Euler(0.0f, eased * axe->rotation, 0.0f);
            EXPECT_NEAR(engine::Angle(axe->transform().rotation(), expected), 0.0f, 0.05f) << "t " << Time::time();
        }
    }
}

}  // namespace
