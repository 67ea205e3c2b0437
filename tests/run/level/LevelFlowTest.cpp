/*
 * Covers a level from its choice to its end: which container a level number gets, the run speed,
 * the first frame's setup, start and finish, the money count, the tutorials and the scene changes.
 * BuildRun wires the scene, the first step builds the level and fills the hands, and StartRun sets
 * the couple going. The level counter, the remote settings and the log are shared with the code
 * under test, so their values are set before the call that reads them. Tests that build several
 * scenes destroy the old objects between passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/RunFixture.h"
#include "platform/ui/Image.h"
#include "run/level/RunTypes.h"

using engine::LogLevel;
using runtest::RunFixture;
using runtest::RunOptions;
using runtest::RunScene;

namespace {

class LevelFlowTest : public RunFixture {};

// Past level 40 the cycle has 39 positions, 2 to 40. Level 41 gives (41 - 40 - 1) mod 39 = 0, so
// position 2 and slot 1; level 79 gives 38, so position 40 and slot 39; level 80 is back at slot
// 1.
TEST_F(LevelFlowTest, LevelSlotFollowsTheOrderAndCyclesFromTheRepeatLevel) {
    RunScene s = BuildRun({.level = 1, .containers = 40});
    struct Case {
        int level;
        int slot;
    };
    // Default order 1..40 and REPEAT_LEVEL 2: past the last level the cycle is positions 2..40.
    const Case cases[] = {{1, 0}, {2, 1}, {40, 39}, {41, 1}, {42, 2}, {79, 39}, {80, 1}, {118, 39}, {119, 1}};
    for (const Case& c : cases) {
        level()->SetValue(c.level);
        // The counter holds the level counted from 1, while the argument counts from 0.
        EXPECT_EQ(s.levelManager->GetCurrentLevelIndex(c.level - 1), c.slot) << "level " << c.level;
    }
    EXPECT_TRUE(world().log().Contains(LogLevel::Info, "Remaining Level Amount : 39"));
}

// Entries of the order count from 1 and slots from 0, so entry 3 means slot 2 and entry 1 means
// slot 0. The order is changed while the scene stands, and the next call must already follow the
// new one.
TEST_F(LevelFlowTest, RemoteOrderPicksTheContainerAndAnEntryPastTheContainersWrapsWithOneWarning) {
    remote().Set("level_order", "3,1,2,5");
    remote().Set("repeat_level", 1);
    RunScene s = BuildRun({.level = 1, .containers = 3});
    level()->SetValue(1);
    EXPECT_EQ(s.levelManager->GetCurrentLevelIndex(0), 2);
    level()->SetValue(2);
    EXPECT_EQ(s.levelManager->GetCurrentLevelIndex(1), 0);
    // Level 4 is past the 3 containers: cycle position (4-3-1) mod 3 = 0 -> entry 3 -> slot 2.
    level()->SetValue(4);
    EXPECT_EQ(s.levelManager->GetCurrentLevelIndex(3), 2);
    // The 5 in the order is its fourth entry, which none of these calls reaches, so nothing is
    // warned about yet.
    EXPECT_EQ(world().log().CountContaining(LogLevel::Warning, "outside the 3 level containers"), 0);

    // An entry naming level 5 of 3 containers: slot (5 - 1) mod 3 = 1, warned once.
    remote().Set("level_order", "1,2,3,5");
    level()->SetValue(3);
    // Replaces the order set just above, so that the third position now holds the 5 and level 3
    // runs into it.
    remote().Set("level_order", "1,2,5");
    EXPECT_EQ(s.levelManager->GetCurrentLevelIndex(2), 1);
    // Asked again only to show that the slot stays the same and the warning is not repeated.
    EXPECT_EQ(s.levelManager->GetCurrentLevelIndex(2), 1);
    EXPECT_EQ(world().log().CountContaining(LogLevel::Warning, "outside the 3 level containers"), 1);
}

// The speed is worked out in one object and used by another, so it must come through whichever of
// them has its first frame earlier. The levels sit on the edges of the tiers: 1 runs at 14, 2 to 4
// at 16, 5 to 9 at 18, 10 to 14 at 20, and 15 and above at 22.
TEST_F(LevelFlowTest, TierSpeedReachesTheFollowerWhicheverFirstFrameRunsFirst) {
    struct Case {
        int level;
        float speed;
    };
    const Case cases[] = {{1, 14}, {2, 16}, {4, 16}, {5, 18}, {9, 18}, {10, 20}, {14, 20}, {15, 22}, {60, 22}};
    for (bool movementFirst : {false, true}) {
        for (const Case& c : cases) {
            RunFixture::RegisterPrefabs();
            RunScene s = BuildRun({.level = c.level, .movementFirst = movementFirst});
            world().Step(1);
            EXPECT_FLOAT_EQ(s.move->moveSpeed, c.speed) << "level " << c.level;
            EXPECT_FLOAT_EQ(s.follower->speed, c.speed) << "level " << c.level << " movement first " << movementFirst;
            for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                                   &s.input->gameObject(), &s.path->gameObject()}) {
                Object::Destroy(go);
            }
            // The created level is not in the list above and is destroyed on its own. This has to
            // come before the step, while the manager can still be asked for it.
            if (GameObject* created = s.levelManager->createdLevel.Get()) Object::Destroy(created);
            world().Step(1);
        }
    }
}

// Everything checked here must be ready after one step and before any touch, which is why the game
// is still off and the follower stands still at the end.
TEST_F(LevelFlowTest, FirstFrameBuildsTheLevelFitsTrackAndPathAndFillsBothHands) {
    RunScene s = BuildRun({.level = 1});
    world().Step(1);
    ASSERT_NE(s.levelManager->createdLevel, nullptr);
    ASSERT_NE(s.levelManager->finishLine, nullptr);
    EXPECT_FLOAT_EQ(s.levelManager->finishLine->position().z, 50.0f);
    const Vector4 tiling = platformMat_->GetVector("_Tiling");
    EXPECT_FLOAT_EQ(tiling.x, 4.4f);
    // The texture repeats once every 15 units along the track, so the 50 units to the finish give
    // 3.33 repeats.
    EXPECT_FLOAT_EQ(tiling.y, 50.0f / 15.0f);
    // The path runs to the finish and 15 on.
    EXPECT_FLOAT_EQ(s.path->ControlPointPosition(1).z, 50.0f);
    EXPECT_FLOAT_EQ(s.path->ControlPointPosition(2).z, 65.0f);
    // Items sorted by z, the nearest current.
    ASSERT_EQ(s.levelManager->items.size(), 3u);
    EXPECT_FLOAT_EQ(s.levelManager->items[0]->position().z, 10.0f);
    EXPECT_FLOAT_EQ(s.levelManager->items[1]->position().z, 30.0f);
    EXPECT_FLOAT_EQ(s.levelManager->items[2]->position().z, 60.0f);
    EXPECT_EQ(s.levelManager->currentItem, s.levelManager->items[0]);
    EXPECT_EQ(s.game->Left(), 5);
    EXPECT_EQ(s.game->Right(), 5);
    EXPECT_EQ(s.game->totalCount, 10);
    EXPECT_FALSE(s.game->gameOn);
    EXPECT_FALSE(s.follower->isPlaying());
}

// Level 2 is below the limit and level 3 is on it. The lower level runs first, so the message
// count goes from 0 to 1.
TEST_F(LevelFlowTest, RateUsIsMarkedFromTheTuningLevelOn) {
    for (int lvl : {2, 3}) {
        // Cleared for each pass, so a true value can only come from the scene built next.
        rateUsShown_->SetValue(false);
        RunScene s = BuildRun({.level = lvl});
        world().Step(1);
        EXPECT_EQ(rateUsShown_->Value(), lvl >= 3) << "level " << lvl;
        EXPECT_EQ(world().log().Count(LogLevel::Info, "Rate Us Shown!"), lvl >= 3 ? 1 : 0);
        for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                               &s.input->gameObject(), &s.path->gameObject()}) {
            Object::Destroy(go);
        }
        world().Step(1);
    }
}

// The start is looked for on both sides of the 1 s delay, at 0.9 s and at 1.1 s. After the later
// touches 1.5 s pass, longer than the delay, so a second start would have had time to show.
TEST_F(LevelFlowTest, FirstTouchStartsTheRunOneSecondLaterAndASecondTouchRestartsNothing) {
    RunScene s = BuildRun({.level = 3});
    world().Step(1);
    int starts = 0;
    s.levelManager->LevelStartEvent.Connect([&](LevelManager&) { ++starts; });

    s.input->InputDown();
    world().StepSeconds(0.9f);
    EXPECT_FALSE(s.game->gameOn);
    EXPECT_EQ(starts, 0);
    world().StepSeconds(0.2f);
    EXPECT_TRUE(s.game->gameOn);
    EXPECT_FALSE(s.game->isFinal);
    EXPECT_TRUE(s.input->swipeOn);
    EXPECT_TRUE(s.follower->isPlaying());
    EXPECT_EQ(starts, 1);

    // Touches during the run (through the play control or the pointer) start nothing.
    s.input->InputDown();
    pointer().Tap({300.0f, 500.0f});
    world().StepSeconds(1.5f);
    EXPECT_EQ(starts, 1);
}

// With an income multiplier of 0 the money is just the bills, 5 + 5 = 10. The listener of the
// completion event must see level 4, so the counter has to be advanced before the event is sent.
TEST_F(LevelFlowTest, FinishCountsAdvancesTheLevelAndSendsTheEventOnceWithTheNextLevel) {
    levelMoneyMultiplier_->SetValue(0);
    RunScene s = BuildRun({.level = 3});
    world().Step(1);
    runtest::EventCounter& completed = CountLevelCompleted();
    int ends = 0;
    // Connected before the run starts, so that an early or repeated end is counted as well.
    s.levelManager->LevelEndEvent.Connect([&](LevelManager&) { ++ends; });
    StartRun(s);

    // 50 units at 18 per second.
    ASSERT_TRUE(world().StepUntil([&] { return s.game->isFinal; }, 600));
    EXPECT_FALSE(s.game->gameOn);
    EXPECT_FALSE(s.input->inputOn);
    EXPECT_FALSE(s.input->swipeOn);
    EXPECT_FALSE(s.follower->isPlaying());
    EXPECT_EQ(levelMoneyAmount_->Value(), 10);
    EXPECT_EQ(level()->Value(), 4);
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(completed.levelSeen, 4);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(world().log().Contains(LogLevel::Info, "Money Amount : 10"));
    EXPECT_EQ(world().log().Count(LogLevel::Error), 0);

    // A second finish or a late call from the stacks changes nothing.
    s.levelManager->LevelEnd();
    // Together with LevelEnd above, this repeats what the finish has already done; the 30 steps
    // give any late effect time to appear.
    s.levelManager->LevelCompleted();
    world().Step(30);
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(level()->Value(), 4);
    EXPECT_EQ(ends, 1);
}

// Each bill counts with its amount, a golden one as 2, and each step of the multiplier adds a
// tenth of the sum. The bonus is cut to a whole number: 4 bills with 2 golden make 6, two steps
// add 1.2, and the result is 7.
TEST_F(LevelFlowTest, CountMoneyAddsTenPercentPerIncomeStepTruncated) {
    struct Case {
        int left;
        int right;
        int golden;  // left bills made golden
        int multiplier;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0, 3, 0},       // empty hands
        {125, 125, 0, 3, 325}, // 250 + 75
        {7, 6, 0, 0, 13},      // no bonus
        {3, 3, 0, 1, 6},       // 6 + trunc(0.6)
        {4, 0, 2, 2, 7},       // 6 money (two golden), + trunc(1.2)
    };
    // The largest case puts 125 + 125 = 250 bills out at once, so the pool is made larger than
    // that.
    RunScene s = BuildRun({.level = 2, .poolSize = 260});
    world().Step(1);
    for (const Case& c : cases) {
        // 1000 is more than either hand holds, so both are emptied and no golden bill is left over
        // for the next case.
        s.game->DestroyStacksOnHand(1000, 1000);
        s.game->CreateStacks(c.left, c.right, true);
        // Copies the first bills of the left hand. A case's golden number must not exceed its left
        // number, or the range would run past the end of the list.
        StackHandler::HandList golden(StackHandler::leftHandStackList.begin(),
                                      StackHandler::leftHandStackList.begin() + c.golden);
        s.game->UpgradeDollars(golden);
        levelMoneyMultiplier_->SetValue(c.multiplier);
        EXPECT_EQ(s.levelManager->CountMoney(), c.expected)
            << c.left << "+" << c.right << " golden " << c.golden << " x" << c.multiplier;
    }
}

// The limit is strict: an item goes when it is more than 20 behind the holder. The holder is moved
// by hand instead of running, so the distances are exact.
TEST_F(LevelFlowTest, LevelItemsFarBehindTheCoupleAreDestroyedInOrder) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    // A copy of the Refs, since the manager drops destroyed items from its own list, and the
    // copies can still be compared with nullptr.
    std::vector<Ref<Transform>> items = s.levelManager->items;
    ASSERT_EQ(items.size(), 3u);
    s.holder->SetPosition({0.0f, 0.0f, 30.5f});  // item at z 10 is 20.5 behind
    world().Step(2);
    EXPECT_EQ(items[0], nullptr);
    EXPECT_NE(items[1], nullptr);
    EXPECT_EQ(s.levelManager->currentItem, items[1]);
    s.holder->SetPosition({0.0f, 0.0f, 50.0f});  // exactly 20 behind the item at 30: kept
    world().Step(2);
    EXPECT_NE(items[1], nullptr);
    s.holder->SetPosition({0.0f, 0.0f, 200.0f});
    // At z 200 both remaining items, at 30 and 60, are far behind. Once they are gone the list is
    // empty and currentItem must be null, not the last item destroyed.
    world().Step(4);
    EXPECT_EQ(items[1], nullptr);
    EXPECT_EQ(items[2], nullptr);
    EXPECT_EQ(s.levelManager->currentItem, nullptr);
    EXPECT_TRUE(s.levelManager->items.empty());
}

// GainMoney pays the counted money times its argument, 40 x 3 = 120, and OnContinue pays it once
// more for 160. The idle event is raised twice over the two calls.
TEST_F(LevelFlowTest, ExitsCreditTheCountedMoneyAndStartTheArcadeIdleMode) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    runtest::EventCounter idle;
    Events::EventExtensions::AddListener(arcadeIdleStarted_, &idle, &runtest::EventCounter::OnVoid);
    levelMoneyAmount_->SetValue(40);
    s.levelManager->GainMoney(3);
    EXPECT_EQ(s.wallet->TotalDollars(), 120);
    s.levelManager->OnContinue();
    EXPECT_EQ(s.wallet->TotalDollars(), 160);
    EXPECT_EQ(idle.count, 2);
}

}  // namespace

namespace {

// The steps have a fixed order, left and then right, and each is dismissed only by a swipe in its
// own direction. Swipes are set directly on the input, so no pointer movement is involved.
TEST_F(LevelFlowTest, LevelOneShowsTheTutorialsAndSwipesDismissThemInTurn) {
    RunScene s = BuildRun({.level = 1});
    world().Step(1);
    EXPECT_TRUE(s.hud->IsTutorialActive());
    EXPECT_EQ(s.hud->levelText->text(), "Level 1");
    StartRun(s);
    EXPECT_FALSE(s.hud->IsTutorialActive());
    EXPECT_TRUE(s.hud->IsMechanicTutorialActive());
    EXPECT_EQ(MechanicTutorialText(s), "Swipe & Hold");
    EXPECT_TRUE(TutorialHand(s).GetCurrentAnimatorStateInfo(0).IsName("SwipeLeft"));

    // A rightward swipe does not answer the leftward step.
    s.input->SetMySwipe(1);
    EXPECT_TRUE(s.hud->IsMechanicTutorialActive());
    s.input->SetMySwipe(-1);
    EXPECT_FALSE(s.hud->IsMechanicTutorialActive());
    // Marks the left step as done; from here on only a swipe to the right is the answer.
    EXPECT_FALSE(s.levelManager->leftSwipeTutorial);
    // The rightward step (shown again by a track trigger) goes with a swipe to the right.
    s.hud->SetMechanicTutorial(true);
    s.input->SetMySwipe(-1);
    // The 0 ends the first swipe, so the second -1 is a new swipe and not the old one still held.
    s.input->SetMySwipe(0);
    s.input->SetMySwipe(-1);
    EXPECT_TRUE(s.hud->IsMechanicTutorialActive());
    s.input->SetMySwipe(1);
    EXPECT_FALSE(s.hud->IsMechanicTutorialActive());
}

// The level UI is still there 0.4 s after the win and gone at 0.6 s, so it is hidden after a
// delay. Winning also moves the counter from 1 to 2.
TEST_F(LevelFlowTest, OldTutorialTextAndWinHidesTheLevelUI) {
    remote().Set("start_tutorial_old", 1);
    RunScene s = BuildRun({.level = 1});
    world().Step(1);
    StartRun(s);
    EXPECT_EQ(MechanicTutorialText(s), "Swipe To Left");
    s.levelManager->Win();
    world().StepSeconds(0.4f);
    EXPECT_TRUE(s.hud->levelUI->activeSelf());
    world().StepSeconds(0.2f);
    EXPECT_FALSE(s.hud->levelUI->activeSelf());
    EXPECT_EQ(level()->Value(), 2);
}

// The counterpart of a win: the same wait swaps the UI, but the counter stays at 6, so the level
// is played again.
TEST_F(LevelFlowTest, LoseKeepsTheLevelAndShowsTheLoseUI) {
    RunScene s = BuildRun({.level = 6});
    world().Step(1);
    s.levelManager->Lose();
    world().StepSeconds(0.6f);
    EXPECT_TRUE(s.hud->loseUI->activeSelf());
    EXPECT_FALSE(s.hud->levelUI->activeSelf());
    EXPECT_EQ(level()->Value(), 6);
}

}  // namespace

namespace {

// The asset gives both its type and its template as text. RegisterRunTypes runs before the load so
// that the type name can be resolved, and the template name must lead to the registered prefab
// itself.
TEST_F(LevelFlowTest, AuthoredLevelContainerNamesItsTemplatePrefab) {
    RegisterRunTypes();
    WriteAsset("Levels/Level1", {{"type", "LevelDataContainer"}, {"environmentTemplate", runtest::kLevelPrefab}});
    auto* container = engine::Resources::Load<LevelDataContainer>("Levels/Level1");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->environmentTemplate, engine::Prefab::Find(runtest::kLevelPrefab));
}

// Checks two ways out of a scene. ReloadScene loads the active scene again, which must count as
// one load under the same index. RoomScene goes to another scene, but only after the fade.
TEST_F(LevelFlowTest, ExitsToTheRoomOrTheNextLevelFadeOutFirst) {
    const int mainIndex = world().AddScene("Main", [](engine::Scene&) {});
    world().AddScene("Room", [](engine::Scene&) {});
    world().LoadScene("Main");
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    int loads = 0;
    SceneManager::sceneLoaded().Connect([&](Scene&) { ++loads; });
    s.levelManager->ReloadScene();
    world().Step(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), mainIndex);

    // The reload took the first run's objects with it, so a new run is built before the second
    // exit is tried.
    s = BuildRun({.level = 2});
    engine::Image* fade = nullptr;
    world().Build([&] {
        fade = world().CreateWith<engine::Image>("Fade");
        s.game->transitionImage = fade;
    });
    world().StepSeconds(0.2f);  // the fade-in of the new scene has run
    EXPECT_FLOAT_EQ(fade->color().a, 0.0f);
    s.levelManager->RoomScene();
    world().Step(3);
    // Three steps after the call the old scene must still be active, as the fade is running; 0.15
    // s later the room has taken over.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    world().StepSeconds(0.15f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Room");
}

// No counter is assigned to this manager, so it must end up with the same asset as the fixture.
// Level is read after the value changes, which shows that it follows the asset and does not keep
// an early copy.
TEST_F(LevelFlowTest, ALevelManagerWithoutAWiredCounterCountsWithTheCounterAsset) {
    LevelManager* manager = nullptr;
    world().Build([&] { manager = world().CreateWith<LevelManager>("LevelManager"); });
    EXPECT_EQ(manager->level, level());
    level()->SetValue(12);
    EXPECT_EQ(manager->Level(), 12);
}

// Plays one level to its finish, reloads, and plays on in the new scene. The hand list is a static
// of StackHandler and can outlive a scene, so leftover bills would show as a count other than 5.
TEST_F(LevelFlowTest, ReloadingTheSceneAfterAWinPlaysTheNextLevelWithFreshStacks) {
    RunScene s;
    // The scene's builder runs on each load and writes to s by reference, so after the reload s
    // points to the new objects. Level 0 leaves the counter alone: the 4 set next gives speed 16,
    // and the 5 after the win gives 18.
    world().AddScene("Main", [&](engine::Scene&) { s = BuildRun({.level = 0}); });
    level()->SetValue(4);
    world().LoadScene("Main");
    world().Step(1);
    EXPECT_FLOAT_EQ(s.follower->speed, 16.0f);
    StartRun(s);
    Hand(-1).back()->ActOnSwipe(1);  // one bill in the air at the finish
    ASSERT_TRUE(world().StepUntil([&] { return s.game->isFinal; }, 600));
    EXPECT_EQ(level()->Value(), 5);
    world().StepSeconds(0.3f);

    // Keeps track of the old manager across the load, when s.game already points to the new one.
    const Ref<GameManager> oldGame(s.game);
    s.levelManager->ReloadScene();
    world().Step(2);
    EXPECT_EQ(oldGame, nullptr);
    // The old Ref is null by now, so this makes sure that the reload has supplied a GameManager
    // before it is used.
    ASSERT_NE(s.game, oldGame.Get());
    world().Step(1);
    EXPECT_FLOAT_EQ(s.follower->speed, 18.0f);
    EXPECT_EQ(Hand(-1).size(), 5u);
    EXPECT_EQ(Hand(1).size(), 5u);
    EXPECT_EQ(s.game->totalCount, 10);
    EXPECT_FALSE(s.levelManager->isLevelCompleted);

    // The bills answer the new scene's input and count into its game state.
    StartRun(s);
    pointer().Press({500.0f, 300.0f});
    world().Step(1);
    pointer().Move({560.0f, 300.0f});
    world().StepSeconds(0.5f);
    // Half a second is ample for five bills at one every 0.012 s. The right hand then holds 5 + 5
    // = 10, and its label must agree.
    EXPECT_TRUE(Hand(-1).empty());
    EXPECT_EQ(s.game->Right(), 10);
    EXPECT_EQ(s.rightCharacter->stackCountText->text(), "10");
    EXPECT_EQ(world().log().Count(LogLevel::Error), 0);
}

}  // namespace
