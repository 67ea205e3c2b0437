/*
 * Puts single gates in front of the running couple, or calls a gate's DoorOperation directly, and
 * checks what happens to the bills in each hand. Each test calls Build first, then places its gate
 * and moves time on with RunTo or the world's step calls before it reads any state. Sides are
 * signed, -1 for the left hand and 1 for the right, and a hand that no SetHand call has changed
 * holds 5 bills, so 5 is the expected count of an untouched hand. The parameterised suites run one
 * test body over a table of gates, starting counts and results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/gates/DiscoDoor.h"
#include "run/gates/DoorChanger.h"
#include "run/gates/DoorScript.h"
#include "run/track/TrackFixture.h"

namespace {

using namespace content::run;
using tracktest::TrackFixture;

// The sign of the lane also names the hand: a gate at x -2 belongs to hand -1, one at x 2 to hand
// 1.
constexpr float kLeftLane = -2.0f;
constexpr float kRightLane = 2.0f;

// Adds readers for the pop-ups that hang under a character's popUpParent. Text and emoji pop-ups
// share that parent, so they are told apart by the start of their object names; renaming those
// prefabs would make the readers find nothing.
class GateTest : public TrackFixture {
protected:
    // Texts of the pop-ups currently shown above a character.
    static std::vector<std::string> PopUpTexts(const PlayerCharacterScript& character) {
        std::vector<std::string> texts;
        for (Transform* child : character.popUpParent->children()) {
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test that still accepts a name with something appended.
            if (child->name().rfind("TextPopUp", 0) != 0) continue;
            // A pop-up without a Text below it adds no entry, so the result holds labels only and
            // compares directly with the list a test expects.
            if (auto* label = child->gameObject().GetComponentInChildren<engine::Text>(true)) texts.push_back(label->text());
        }
        return texts;
    }
    // Counts direct children only, and text pop-ups under the same parent do not add to the
    // number.
    static int EmojiPopUps(const PlayerCharacterScript& character) {
        int n = 0;
        for (Transform* child : character.popUpParent->children()) n += child->name().rfind("EmojiPopUp", 0) == 0 ? 1 : 0;
        return n;
    }
};

// One pass of a hand through a gate: before is the count given to the hand on the gate's side,
// after the count it must end with. A subtract gate carries its operand with the sign, so taking
// four bills is value -4.
struct ArithmeticCase {
    const char* prefab;
    int value;
    float lane;
    int before;
    int after;
};

class GateArithmeticTest : public GateTest, public ::testing::WithParamInterface<ArithmeticCase> {};

// The gate stands at z 8 and the run goes on to z 10, so the hit lies in between, and two more
// steps pass before the counts are read. The single medium impact is expected in each case, even
// where the hand ends at 0.
TEST_P(GateArithmeticTest, TheHandOnTheGatesSideEndsWithTheRuleCount) {
    const ArithmeticCase& c = GetParam();
    Build();
    const int side = c.lane < 0.0f ? -1 : 1;
    SetHand(side, c.before);
    // Overrides are nested by component name, then field name, so this replaces only the value of
    // the gate's DoorScript.
    Place(c.prefab, {c.lane, 0.0f, 8.0f}, {{"DoorScript", {{"value", c.value}}}});
    RunTo(10.0f);
    world().Step(2);
    EXPECT_EQ(Count(side), c.after);
    EXPECT_EQ(Count(-side), 5) << "the other hand is not touched";
    ExpectBooksBalance();
    EXPECT_EQ(MediumImpacts(), 1);
}

// Division drops the remainder: 7 / 2 leaves 3, 7 / 3 leaves 2 and 4 / 5 leaves 0. Subtraction
// stops at an empty hand, so 3 with -4 gives 0 and not -1. Multiplying an empty hand keeps it
// empty.
INSTANTIATE_TEST_SUITE_P(Gates, GateArithmeticTest,
                         ::testing::Values(ArithmeticCase{kMultiplyGate, 2, kLeftLane, 7, 14},
                                           ArithmeticCase{kMultiplyGate, 3, kRightLane, 0, 0},
                                           ArithmeticCase{kDivideGate, 2, kLeftLane, 7, 3},
                                           ArithmeticCase{kDivideGate, 3, kRightLane, 7, 2},
                                           ArithmeticCase{kDivideGate, 5, kLeftLane, 4, 0},
                                           ArithmeticCase{kDivideGate, 2, kRightLane, 1, 0},
                                           ArithmeticCase{kAddGate, 10, kLeftLane, 5, 15},
                                           ArithmeticCase{kSubtractGate, -4, kRightLane, 7, 3},
                                           ArithmeticCase{kSubtractGate, -4, kLeftLane, 3, 0}));

// An x of 0 is not below zero and so falls to the right hand: 5 + 3 = 8 there, while the left
// keeps 5. DoorOperation is called directly, so the couple need not reach the gate at z 30.
TEST_F(GateTest, AGateOnTheCentreLineServesTheRightHand) {
    Build();
    auto* door = PlaceWith<DoorScript>(kAddGate, {0.0f, 0.0f, 30.0f}, {{"DoorScript", {{"value", 3}}}});
    door->DoorOperation();
    EXPECT_EQ(Count(1), 8);
    EXPECT_EQ(Count(-1), 5);
    ExpectBooksBalance();
}

// Setting the old increment method to 0 selects the gradual way of adding bills, and it is set
// before Build so that the whole scene runs with it. The gate knows the full change at once, 5 x 3
// - 5 = 10, but the hand is still short of 15 right after the call. Ten bills at 0.01 s each need
// about 0.1 s, so 0.2 s leaves room to spare.
TEST_F(GateTest, GradualIncrementAddsOneBillEveryHundredthOfASecond) {
    remote().Set("money_increment_method_old", 0);
    Build();
    auto* door = PlaceWith<DoorScript>(kMultiplyGate, {kLeftLane, 0.0f, 30.0f}, {{"DoorScript", {{"value", 3}}}});
    door->DoorOperation();
    EXPECT_EQ(door->stackModifyValue, 10);
    EXPECT_LT(Count(-1), 15);
    world().StepSeconds(0.2f);
    EXPECT_EQ(Count(-1), 15);
    ExpectBooksBalance();
}

// Each slogan list gets a single entry, so whichever entry a gate picks is known in advance. Value
// -4 must read "-4", with no second minus sign put in front of it.
TEST_F(GateTest, LabelsShowTheOperandAndASloganOfTheGatesMood) {
    Build();
    s_.game->positiveDoorTexts = {"Nice!"};
    s_.game->negativeDoorTexts = {"Ouch!"};
    struct Row {
        const char* prefab;
        int value;
        const char* shown;
        const char* slogan;
        // The expected isOperationCommutative, which is true for the add and multiply gates and
        // false for subtract and divide.
        bool positive;
    };
    for (const Row& r : {Row{kAddGate, 10, "+10", "Nice!", true}, Row{kSubtractGate, -4, "-4", "Ouch!", false},
                         Row{kMultiplyGate, 2, "x2", "Nice!", true}, Row{kDivideGate, 3, "÷3", "Ouch!", false},
                         Row{kLotteryGate, 3, "3", "", false}}) {
        auto* door = PlaceWith<DoorScript>(r.prefab, {kLeftLane, 0.0f, 40.0f}, {{"DoorScript", {{"value", r.value}}}});
        // The labels are read only after a step, which gives the new gate a frame to fill them in.
        world().Step();
        EXPECT_EQ(door->valueText->text(), r.shown) << r.prefab;
        EXPECT_EQ(door->doorText->text(), r.slogan) << r.prefab;
        // The lottery row's positive value is only a filler, as the flag is not compared for a
        // lottery gate. Its slogan must stay empty although both lists have an entry.
        if (!door->lotteryDoor) {
            EXPECT_EQ(door->isOperationCommutative, r.positive) << r.prefab;
        }
    }
}

// A positive slogan is supplied on purpose: the empty door text then shows that the icon gate
// passed it over, not that there was none to show.
TEST_F(GateTest, AnIconGateShowsASpriteInsteadOfASlogan) {
    Build();
    auto* sprite = engine::Sprite::Create("Heart", {64.0f, 64.0f}, Color::red(), "rounded");
    s_.game->positiveSprites = {sprite};
    s_.game->positiveDoorTexts = {"Nice!"};
    auto* door = PlaceWith<DoorScript>(kIconGate, {kLeftLane, 0.0f, 40.0f});
    world().Step();
    EXPECT_EQ(door->doorText->text(), "");
    EXPECT_EQ(door->image->sprite(), sprite);
}

// Both gates stand at z 8, one in each lane, so a single run hits the two together. Reactions
// cross over: a pop-up on the right character answers the left hand's gate.
TEST_F(GateTest, TheGatesPartnerReactsToAMultiplyOrDivideThatLeavesBills) {
    Build();
    // No value is given, so the prefab's own one applies; 10 bills out of 5 below means it is 2.
    Place(kMultiplyGate, {kLeftLane, 0.0f, 8.0f});
    Place(kDivideGate, {kRightLane, 0.0f, 8.0f}, {{"DoorScript", {{"value", 9}}}});
    RunTo(9.0f);
    world().Step();
    // The left gate doubled the left hand: the right character cheers. The
    // right gate emptied the right hand (5 / 9 = 0): nobody reacts to it.
    EXPECT_EQ(EmojiPopUps(*s_.rightCharacter), 1);
    EXPECT_EQ(EmojiPopUps(*s_.leftCharacter), 0);
    EXPECT_EQ(Count(-1), 10);
    EXPECT_EQ(Count(1), 0);
}

// The hand's count before a gamble gate, the pop-up texts expected just after it, and the number
// of medium impacts. An empty popUps list stands for no announcement at all.
struct GambleCase {
    const char* prefab;
    int before;
    std::vector<std::string> popUps;
    int impacts;
};

class GambleGateTest : public GateTest, public ::testing::WithParamInterface<GambleCase> {};

// Any multiply or divide gate becomes a gamble gate through the gambleDoor flag. Texts are read
// one step after the run has passed the gate at z 8, while the pop-up is still up, and again 1 s
// later when it must have gone.
TEST_P(GambleGateTest, AnnouncesTheOutcomeUnlessTheHandIsLeftEmpty) {
    const GambleCase& c = GetParam();
    Build();
    SetHand(-1, c.before);
    Place(c.prefab, {kLeftLane, 0.0f, 8.0f}, {{"DoorScript", {{"gambleDoor", true}}}});
    RunTo(9.0f);
    world().Step();
    EXPECT_EQ(PopUpTexts(*s_.leftCharacter), c.popUps);
    EXPECT_EQ(MediumImpacts(), c.impacts);
    world().StepSeconds(1.0f);
    EXPECT_TRUE(PopUpTexts(*s_.leftCharacter).empty()) << "pop-ups go after 0.9 s";
}

// What counts is the hand after the gate. Starting from 0, multiplying still gives 0, and a single
// bill divided comes to 0 as well, so neither is announced and neither gives an impact. This
// differs from an ordinary gate, which GateArithmeticTest expects to give its impact even when the
// hand ends empty.
INSTANTIATE_TEST_SUITE_P(Gates, GambleGateTest,
                         ::testing::Values(GambleCase{kMultiplyGate, 3, {"WIN!"}, 1},
                                           GambleCase{kDivideGate, 6, {"LOSE!"}, 1},
                                           GambleCase{kMultiplyGate, 0, {}, 0},
                                           GambleCase{kDivideGate, 1, {}, 0}));

// Two gates in the left lane are met one after the other, the divide gate at z 8 and the add gate
// at z 16. The smashed one loses its collider while the other keeps it, which tells the two
// outcomes apart apart from the counts: 5 after the first, 5 + 5 = 10 after the second.
TEST_F(GateTest, AShieldSmashesNegativeGatesAndStillTakesPositiveOnes) {
    Build();
    s_.leftCharacter->ActivateShield();
    auto* divide = PlaceWith<DoorScript>(kDivideGate, {kLeftLane, 0.0f, 8.0f});
    auto* add = PlaceWith<DoorScript>(kAddGate, {kLeftLane, 0.0f, 16.0f}, {{"DoorScript", {{"value", 5}}}});
    RunTo(9.0f);
    world().Step();
    EXPECT_EQ(Count(-1), 5) << "the divide gate took nothing";
    EXPECT_FALSE(divide->col->enabled());
    EXPECT_EQ(s_.leftCharacter->shield->transform().childCount(), 1) << "one shield impact under the shield";
    RunTo(17.0f);
    world().Step();
    EXPECT_EQ(Count(-1), 10) << "the add gate still gave its 5";
    EXPECT_TRUE(add->col->enabled());
    world().StepSeconds(1.0f);
    EXPECT_NEAR(divide->transform().position().y, 25.0f, 1e-3f) << "the smashed gate rose out of sight";
    ExpectBooksBalance();
}

TEST_F(GateTest, AGoldGateGildsEveryBillOnTheSideOfItsLocalX) {
    Build();
    // Under a holder on the right, the gate's own x still says left.
    GameObject* holder = world().Create("Segment");
    // With the holder at x 4 and the gate at local x -1, the gate is at world x 3. World and local
    // x have opposite signs, so the test fails if the side is ever taken from the world position.
    holder->transform().SetPosition({4.0f, 0.0f, 0.0f});
    GameObject* gate = Instantiate(*Prefab::Find(kGoldGate), {0.0f, 0.0f, 8.0f}, engine::QuaternionIdentity(),
                                   &holder->transform());
    // Set after the gate has its parent, so local x is -1 whatever the position passed to
    // Instantiate came to under the holder.
    gate->transform().SetLocalPosition({-1.0f, 0.0f, 8.0f});
    // The right character runs through it (world x 3).
    RunTo(9.0f);
    world().Step();
    // A gilded bill is worth 2 and a plain one 1. The right character touches the gate, yet it is
    // the left hand that changes.
    for (Stack* bill : Hand(-1)) EXPECT_EQ(bill->amount, 2);
    for (Stack* bill : Hand(1)) EXPECT_EQ(bill->amount, 1);
    EXPECT_EQ(gate->GetComponent<DoorScript>()->valueText->text(), "GOLD") << "a gold gate keeps its authored labels";
}

// shieldOn is a static of PlayerCharacterScript, shared by both characters, while the shield
// object belongs to the one who took the gate. The gate leaves the bills alone, so the right hand
// keeps 5.
TEST_F(GateTest, AShieldGateRaisesTheShield) {
    Build();
    Place(kShieldGate, {kRightLane, 0.0f, 8.0f});
    RunTo(9.0f);
    EXPECT_TRUE(PlayerCharacterScript::shieldOn);
    EXPECT_TRUE(s_.rightCharacter->shield->activeSelf());
    EXPECT_EQ(Count(1), 5);
}

// The parameter is the number of bills in the right hand before the gate.
class LotteryGateTest : public GateTest, public ::testing::WithParamInterface<int> {};

// The gate takes 20 bills or the whole hand if it holds fewer: 25 leaves 5, and 7 leaves 0. The
// event must arrive exactly once and carry the gate's value with the character who ran through.
TEST_P(LotteryGateTest, AnnouncesItsValueAndTakesUpToTwentyBills) {
    const int before = GetParam();
    Build();
    SetHand(1, before);
    std::vector<LotteryEventArgs> heard;
    // The listener writes to heard by reference. The connection is declared after the vector and
    // so is destroyed before it.
    ScopedConnection c =
        s_.game->LotteryEvent.Connect([&](GameManager&, const LotteryEventArgs& args) { heard.push_back(args); });
    Place(kLotteryGate, {kRightLane, 0.0f, 8.0f}, {{"DoorScript", {{"value", 4}}}});
    RunTo(9.0f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Value, 4.0f);
    EXPECT_EQ(heard[0].PlayerCharacter.Get(), s_.rightCharacter);
    EXPECT_EQ(Count(1), before > 20 ? before - 20 : 0);
    EXPECT_EQ(Count(-1), 5);
    ExpectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(Gates, LotteryGateTest, ::testing::Values(25, 7));

// Samples the gate's x against the clock instead of hitting it. Its start at x 3 matters only for
// the first slide; from then on it moves between -5 and 5.
TEST_F(GateTest, AMovingGateSlidesToTheOtherLaneAndBackForEver) {
    Build();
    auto* door = PlaceWith<DoorScript>(kMovingGate, {3.0f, 0.0f, 40.0f});
    const auto x = [&] { return door->transform().position().x; };
    struct Mark {
        float at;
        float x;
    };
    // 0.3 s slides with 1 s pauses: -5 at 0.3 s, 5 at 1.6 s, -5 at 2.9 s, 5 at 4.2 s.
    float now = 0.0f;
    // The marks sit 0.05 s inside both ends of a pause. The first slide ends at 0.3 s and its
    // pause at 1.3 s, so 0.35 and 1.25 must both read -5; the next pause runs from 1.6 to 2.6 s,
    // giving 1.65 and 2.55 at 5.
    for (const Mark m : {Mark{0.35f, -5.0f}, Mark{1.25f, -5.0f}, Mark{1.65f, 5.0f}, Mark{2.55f, 5.0f},
                         Mark{2.95f, -5.0f}, Mark{4.25f, 5.0f}}) {
        // The marks are absolute times, so each pass steps only the difference from the previous
        // one.
        world().StepSeconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(x(), m.x, 1e-3f) << "at " << m.at << " s";
    }
    // Halfway through a slide it is on its way, not jumping.
    world().StepSeconds(1.15f);
    // The clock is now at 4.25 + 1.15 = 5.4 s. The pause that began at 4.2 s ended at 5.2 s and
    // the slide to -5 lasts until 5.5 s, so x must lie strictly between the ends.
    EXPECT_GT(x(), -5.0f);
    EXPECT_LT(x(), 5.0f);
    door->SetEnabled(false);
    const float stoppedAt = x();
    // Two seconds are longer than a pause and a slide together (1.3 s), so a gate still moving
    // would show it.
    world().StepSeconds(2.0f);
    EXPECT_EQ(x(), stoppedAt) << "a disabled gate stops sliding";
}

TEST_F(GateTest, AMovingGateServesTheLaneItIsInWhenHit) {
    Build();
    // Placed on the right, it stands at x -5 from 2.9 s to 3.9 s; the couple
    // meets it at about 3.4 s. Wide enough to reach the left character from there.
    auto* door = PlaceWith<DoorScript>(kMovingGate, {3.0f, 0.0f, 34.0f}, {{"DoorScript", {{"value", 4}}}});
    // Half of 6 is 3, which takes the box from x -5 to the left lane at x -2.
    door->GetComponent<engine::BoxCollider>()->size.x = 6.0f;
    RunTo(35.0f);
    world().Step();
    // The left hand gets the 4 (5 + 4 = 9) although the gate was placed at x 3, so the side must
    // be taken at the hit and not when the gate is set up.
    EXPECT_EQ(Count(-1), 9);
    EXPECT_EQ(Count(1), 5);
}

// The gate before and after the change, and the left hand's count once the couple has run through
// the new gate.
struct ChangerCase {
    DoorType from;
    int value;
    DoorType to;
    int newValue;
    int leftAfterGate;
};

class GateChangerTest : public GateTest, public ::testing::WithParamInterface<ChangerCase> {};

// Follows one conversion from start to end: the changer is triggered, the old gate is replaced at
// the same place, the couple collects from the new gate, and the changer removes itself. The
// override goes through the child named "Door", since the DoorScript sits there and not on the
// root.
TEST_P(GateChangerTest, TurnsANegativeGateIntoItsPositiveTwin) {
    const ChangerCase& c = GetParam();
    Build();
    GameObject* root = Place(kGateChanger, {kLeftLane, 0.0f, 30.0f},
                             {{"Door", {{"DoorScript", {{"doorType", static_cast<int>(c.from)}, {"value", c.value}}}}}});
    auto* changer = root->GetComponentInChildren<DoorChanger>();
    // These two Refs compare equal to nullptr once their object is destroyed, which a raw pointer
    // would not do; the checks further down depend on it.
    const Ref<DoorChanger> changerRef(changer);
    const Ref<DoorScript> old = changer->doorScript;
    // Copied now, because the old gate no longer exists when the new one's position is compared.
    const Vector3 at = old->transform().position();
    // The changer waits 15 units before its gate.
    RunTo(14.6f);
    EXPECT_TRUE(changer->isTriggered);
    world().StepSeconds(0.8f);
    EXPECT_EQ(old, nullptr) << "the old gate is gone";
    DoorScript* door = changer->doorScript.Get();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->doorType, c.to);
    EXPECT_EQ(door->value, c.newValue);
    EXPECT_EQ(door->transform().position(), at);
    EXPECT_FALSE(changer->transform().GetChild(0)->gameObject().activeSelf()) << "its model is hidden";
    EXPECT_EQ(door->valueText->text(), (c.to == DoorType::Add ? "+" : "x") + std::to_string(c.newValue));
    // The couple runs on through the new gate.
    RunTo(31.0f);
    world().Step();
    EXPECT_EQ(Count(-1), c.leftAfterGate);
    world().StepSeconds(1.0f);
    EXPECT_EQ(changerRef, nullptr) << "the changer goes 1 s after converting";
}

// A subtract gate turns its sign round, -6 to 6, and the hand goes from 5 to 11. A divide gate
// keeps its 3 and multiplies with it, so 5 becomes 15.
INSTANTIATE_TEST_SUITE_P(Gates, GateChangerTest,
                         ::testing::Values(ChangerCase{DoorType::Substract, -6, DoorType::Add, 6, 11},
                                           ChangerCase{DoorType::Divide, 3, DoorType::Multiply, 3, 15}));

// Only one of the root's first two children is active at a time, and they swap every 2 s. The
// samples at 1.9, 2.1, 4.1 and 6.1 s fall just before the first swap and just after each of the
// three.
TEST_F(GateTest, AFlippingGateShowsItsSecondGateAfterTwoSecondsAndItsFirstAfterFour) {
    Build();
    GameObject* root = Place(kFlippingGate, {kLeftLane, 0.0f, 40.0f});
    auto shown = [&] {
        return std::pair{root->transform().GetChild(0)->gameObject().activeSelf(),
                         root->transform().GetChild(1)->gameObject().activeSelf()};
    };
    EXPECT_EQ(shown(), std::pair(true, false));
    world().StepSeconds(1.9f);
    EXPECT_EQ(shown(), std::pair(true, false));
    world().StepSeconds(0.2f);
    EXPECT_EQ(shown(), std::pair(false, true));
    world().StepSeconds(2.0f);
    EXPECT_EQ(shown(), std::pair(true, false));
    world().StepSeconds(2.0f);
    EXPECT_EQ(shown(), std::pair(false, true));
}

// A divisor of 0 must neither divide nor empty the hand: the change is 0 and the 5 bills stay.
TEST_F(GateTest, ADivideGateWithoutAValidDivisorRemovesNothing) {
    Build();
    auto* door = PlaceWith<DoorScript>(kDivideGate, {kLeftLane, 0.0f, 30.0f}, {{"DoorScript", {{"value", 0}}}});
    door->DoorOperation();
    EXPECT_EQ(door->stackModifyValue, 0);
    EXPECT_EQ(Count(-1), 5);
}

}  // namespace
