/*
 * Runs the couple along a built track and checks what its objects do on contact: banks, a jump
 * pad, a shield pick-up, a tutorial trigger and the finish decoration. A scenario sets its stored
 * or remote values, calls Build(), places an object at a chosen z and then lets RunTo() or plain
 * world steps bring about the contact. Counts, flags and animator states are read afterwards. Hand
 * -1 and x = -2 belong to the left side, hand 1 and x = 2 to the right.
 */
#include <gtest/gtest.h>

#include "platform/animator/Animator.h"
#include "platform/prefs/PlayerPrefs.h"
#include "run/track/BankScript.h"
#include "run/track/FinalItem.h"
#include "run/track/JumpScript.h"
#include "run/track/JumpTrigger.h"
#include "run/track/TrackFixture.h"

namespace {

using namespace content::run;
using tracktest::TrackFixture;

class TrackTriggerTest : public TrackFixture {};

TEST_F(TrackTriggerTest, ABankTakesEveryBillOfItsSideAndCreditsOnePerBillOnce) {
    Build();
    SetHand(-1, 6);
    // Upgrading six bills, removing four and adding four new ones leaves a mixed hand with two
    // bills of amount 2. A credit by amount would then differ from the expected credit of one per
    // bill, which is 6.
    s_.game->UpgradeDollars(StackHandler::leftHandStackList);
    s_.game->DestroyStacksOnHand(4, 0);
    s_.game->CreateStacks(4, 0, true);
    int golden = 0;
    for (Stack* bill : Hand(-1)) golden += bill->amount == 2 ? 1 : 0;
    ASSERT_EQ(golden, 2);
    const int before = s_.wallet->TotalDollars();
    GameObject* bank = Place(kBank, {-2.0f, 0.0f, 10.0f});
    RunTo(11.0f);
    EXPECT_EQ(Count(-1), 0);
    EXPECT_EQ(Count(1), 5);
    EXPECT_EQ(s_.wallet->TotalDollars(), before + 6) << "one per bill, golden or not";
    EXPECT_EQ(MediumImpacts(), 1);
    ExpectBooksBalance();
    // The wallet was credited at the contact itself. Two seconds give the icons time to land, so a
    // second credit on arrival would show up in the total.
    world().StepSeconds(2.0f);
    EXPECT_EQ(s_.wallet->TotalDollars(), before + 6) << "the flying icons credit nothing more";
    EXPECT_NEAR(bank->transform().position().y, 25.0f, 1e-3f);
    EXPECT_EQ(ActiveBillCount(), 5);
}

TEST_F(TrackTriggerTest, ABankIgnoresAnythingButTheCouple) {
    Build();
    SetHand(1, 6);
    Place(kBank, {2.0f, 0.0f, 10.0f});
    GameObject* crate = world().Create("Crate");
    crate->AddComponent<engine::BoxCollider>()->isTrigger = true;
    // The crate overlaps the bank, while the couple gets just three frames from the start and
    // stays far from z = 10.
    crate->transform().SetPosition({2.0f, 1.0f, 10.0f});
    world().Step(3);
    EXPECT_EQ(Count(1), 6);
    EXPECT_EQ(MediumImpacts(), 0);
}

TEST_F(TrackTriggerTest, AJumpPadSpringsOnceAndSendsEveryJumperUp) {
    Build();
    int jumps = 0;
    ScopedConnection c = s_.game->JumpEvent.Connect([&](GameManager&) { ++jumps; });
    auto* pad = PlaceWith<JumpTrigger>(kJumpPad, {-2.0f, 0.0f, 10.0f});
    auto* jumper = world().CreateWith<JumpScript>("Jumper");
    jumper->transform().SetLocalPosition({0.0f, 2.0f, 60.0f});
    // A wide pad: both characters step on it, only the first counts.
    pad->GetComponent<engine::BoxCollider>()->size.x = 8.0f;
    // Moved from the left lane to the middle, so that the widened collider reaches both lanes at x
    // = -2 and x = 2.
    pad->transform().SetPosition({0.0f, 0.0f, 10.0f});
    RunTo(10.0f);
    world().Step();
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(pad->isTriggered);
    EXPECT_TRUE(pad->animator->GetCurrentAnimatorStateInfo(0).IsName("JumpSpring"));
    // The jump leads from y = 2 to y = 27. After 0.5 s the jumper is already above 27, and by 1.1
    // s it has come down to rest there, with z unchanged.
    world().StepSeconds(0.5f);
    EXPECT_GT(jumper->transform().localPosition().y, 27.0f) << "it arcs above where it lands";
    world().StepSeconds(0.6f);
    EXPECT_NEAR(jumper->transform().localPosition().y, 27.0f, 1e-3f);
    EXPECT_EQ(jumper->transform().localPosition().z, 60.0f);
}

TEST_F(TrackTriggerTest, AShieldPickUpShieldsTheCharacterThatRunsIntoIt) {
    Build();
    Place(kShieldPickUp, {2.0f, 0.0f, 10.0f});
    RunTo(11.0f);
    // This flag is read through the class and does not tell who was hit; the two shield objects
    // below do.
    EXPECT_TRUE(PlayerCharacterScript::shieldOn);
    EXPECT_TRUE(s_.rightCharacter->shield->activeSelf());
    EXPECT_FALSE(s_.leftCharacter->shield->activeSelf());
}

// A value of the remote setting start_tutorial_old and the text the trigger must show for it.
struct TutorialCase {
    int oldTutorial;
    const char* text;
};

class TutorialTriggerTest : public TrackTriggerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialTriggerTest, ShowsTheRightSwipeTutorial) {
    // Set before Build(), so the value is in place when the run and its trigger are created.
    remote().Set("start_tutorial_old", GetParam().oldTutorial);
    // Past level 1, so the start of the run shows no tutorial of its own.
    Build({.level = 2});
    Place(kTutorialTrigger, {0.0f, 0.0f, 10.0f});
    RunTo(9.0f);
    EXPECT_FALSE(s_.hud->IsMechanicTutorialActive());
    RunTo(10.0f);
    world().Step();
    EXPECT_TRUE(s_.hud->IsMechanicTutorialActive());
    EXPECT_EQ(MechanicTutorialText(s_), GetParam().text);
    EXPECT_TRUE(TutorialHand(s_).GetCurrentAnimatorStateInfo(0).IsName("SwipeRight"));
}

INSTANTIATE_TEST_SUITE_P(Track, TutorialTriggerTest,
                         ::testing::Values(TutorialCase{1, "Swipe To Right"}, TutorialCase{0, "Swipe & Hold"}));

TEST_F(TrackTriggerTest, TheFinishDecorationShowsTheBoughtItem) {
    struct Row {
        int stored;  // -1: no entry
        int shown;   // -1: none
    };
    // Without an entry child 0 is shown, and a stored 2 shows child 2. For 9 the expected index is
    // -1, which equals no child index, so all children must be inactive.
    for (const Row r : {Row{-1, 0}, Row{2, 2}, Row{9, -1}}) {
        if (r.stored < 0) engine::PlayerPrefs::DeleteKey("ItemBought");
        else engine::PlayerPrefs::SetInt("ItemBought", r.stored);
        // The run is built for the first row and reused after that. Each row needs a new
        // decoration, placed after the stored value has changed.
        if (s_.game == nullptr) Build();
        GameObject* decoration = Place(kFinishDecoration, {0.0f, 0.0f, 60.0f});
        world().Step();
        for (int i = 0; i < decoration->transform().childCount(); ++i) {
            EXPECT_EQ(decoration->transform().GetChild(i)->gameObject().activeSelf(), i == r.shown)
                << "stored " << r.stored << ", child " << i;
        }
    }
}

}  // namespace
