/*
 * Boots the game's real scenes and checks that what they load is wired together, and that a few
 * cross-object behaviours hold. Each test starts with Boot(), which loads the boot scene and steps
 * frames until the level scene runs; some then load another level or the room scene. Objects are
 * found through singletons or type lookups, so a test holds no handle that outlives a scene load
 * unless it looks again. After raising an event or starting a transition, a test must step the
 * world before it checks the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "common/events/EventContext.h"
#include "common/pooling/Pooler.h"
#include "content/scenes/ScenesFixture.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/map/MapHandler.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/room_screen/RoomManager.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "minigame/MinigameController.h"
#include "platform/camera/CameraBrain.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "presentation/fade/FadeInOut.h"
#include "run/level/CSInitializer.h"
#include "run/hud/CanvasHandler.h"
#include "run/level/LevelManager.h"
#include "run/movement/CameraBehaviour.h"
#include "run/movement/EnvironmentController.h"
#include "run/movement/MoveScript.h"
#include "run/state/GameManager.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/obstacles/EatingHazard.h"
#include "run/stack/Stack.h"
#include "run/stack/StackHandler.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/AdManager.h"
#include "services/BannerBGEnabler.h"
#include "services/HapticManager.h"
#include "services/ThirdParty.h"
#include "shop/ShopManager.h"

namespace {

using scenestest::ScenesFixture;
using Ambergrid::Runtime::UI::FadeInOut;

// googletest builds a new fixture object for each test, and its constructor starts the engine over
// its own temporary directory. A level counter set by one test therefore does not carry over into
// the next.
class ScenesTest : public ScenesFixture {};

// Used to compare event references by pointer: the checks hold only when loading a path yields the
// same object the scene's components refer to. An equal copy of the asset would fail them, as a
// listener on it would miss the event.
Events::EventContext* LoadEvent(const char* path) { return engine::Resources::Load<Events::EventContext>(path); }

TEST_F(ScenesTest, BootKeepsItsStartUpObjectsAndLoadsTheLevelSceneWiredThrough) {
    Boot();
    ASSERT_EQ(ActiveScene(), kMainScene);
    EXPECT_EQ(Errors(), 0) << world().log().Dump();

    // ASSERT guards the pointers that are dereferenced further down, since a null there would
    // crash the run. EXPECT covers the ones only tested for presence, so one failure still lets
    // the others report.
    ASSERT_NE(CSInitializer::Instance(), nullptr);
    EXPECT_NE(AdManager::Instance(), nullptr);
    EXPECT_NE(ThirdParty::Instance(), nullptr);
    ASSERT_NE(BannerBGEnabler::Instance(), nullptr);
    EXPECT_NE(BannerBGEnabler::Instance()->bg, nullptr);
    EXPECT_NE(FadeInOut::Instance(), nullptr);
    ASSERT_NE(EnvironmentController::Instance(), nullptr);
    // The five scenery sets; level 1 stands in the first.
    EXPECT_EQ(EnvironmentController::Instance()->myEnvironment.size(), 5u);
    EXPECT_EQ(EnvironmentController::Instance()->currentEnvironment, MyEnvironments::Skyscrapper);
    EXPECT_NE(EnvironmentController::Instance()->currentObjects, nullptr);
    Pooler* pool = Pooler::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_NE(pool->templateObject, nullptr);
    EXPECT_TRUE(pool->expandable);

    LevelManager* level = engine::FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->levelDataContainers.empty());
    EXPECT_NE(level->createdLevel, nullptr) << "the first frame builds the level";
    EXPECT_NE(level->finishLine, nullptr);
    EXPECT_EQ(level->LevelCompletedEvent, LoadEvent("Events/LevelCompleted"));
    EXPECT_EQ(level->arcadeIdleStartedEvent, LoadEvent("Events/ArcadeIdleStarted"));
    // A braced list in a range-for needs a single element type, so these differently typed
    // references are cast to a common pointer type before the shared null check.
    for (const void* wired : {static_cast<const void*>(level->level), static_cast<const void*>(level->levelMoneyAmount),
                              static_cast<const void*>(level->rateUsShown),
                              static_cast<const void*>(level->levelMoneyMultiplier)}) {
        EXPECT_NE(wired, nullptr);
    }
    EXPECT_NE(level->canvasHandler, nullptr);
    EXPECT_NE(level->collectibleUIHandler, nullptr);
    EXPECT_NE(level->playerMovement, nullptr);
    EXPECT_EQ(level->environmentController, EnvironmentController::Instance());

    GameManager* game = engine::FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->cameraBehaviour, nullptr);
    EXPECT_NE(game->cameraBehaviour->brain, nullptr);
    EXPECT_NE(game->templateContainer, nullptr);
    EXPECT_NE(game->leftCharacter, nullptr);
    EXPECT_NE(game->rightCharacter, nullptr);
    EXPECT_NE(game->leftHand, nullptr);
    EXPECT_NE(game->rightHand, nullptr);
    EXPECT_NE(game->startStackCount, nullptr);
    EXPECT_NE(game->activeMoneyIndex, nullptr);
    EXPECT_EQ(game->finishLine, level->finishLine) << "the game state learns the finish on level load";
    // The total is kept apart from the two hands, so this catches a start stack that was added to
    // a hand but not counted, or counted but not added.
    EXPECT_EQ(game->Left() + game->Right(), game->totalCount);
    EXPECT_GT(game->totalCount, 0) << "the start stacks";
    // The start view is live until the first touch.
    EXPECT_NE(game->cameraBehaviour->brain->ActiveVirtualCamera(), nullptr);

    auto* start = engine::FindObjectOfType<LevelStartCanvasBehaviour>();
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->shopManager, nullptr);
    EXPECT_NE(start->mapHandler, nullptr);
    auto* namer = engine::FindObjectOfType<CharacterNamer>();
    ASSERT_NE(namer, nullptr);
    EXPECT_NE(namer->leftPScript, nullptr);
    EXPECT_NE(namer->rightPScript, nullptr);
    EXPECT_NE(namer->mainCanvas, nullptr);
    EXPECT_NE(namer->startCanvas, nullptr);
    auto* idle = engine::FindObjectOfType<ArcadeIdleManager>();
    ASSERT_NE(idle, nullptr);
    // On a level without a minigame the arcade idle mode waits for the same event the level itself
    // raises. A minigame level swaps it for another, as the next test shows.
    EXPECT_EQ(idle->levelCompletedEvent, level->LevelCompletedEvent);
    EXPECT_NE(idle->map, nullptr);
    ASSERT_NE(start->mapHandler, nullptr);
    EXPECT_NE(start->mapHandler->arcadeIdle, nullptr);
    EXPECT_NE(engine::FindObjectsOfType<HapticManager>(true).size(), 0u);
    EXPECT_EQ(engine::FindObjectOfType<MinigameController>(), nullptr) << "level 1 has no minigame";
}

TEST_F(ScenesTest, AMinigameLevelOpensItsLevelEndOnTheMinigameCompletedEvent) {
    Boot();
    // Sets the counter and loads the same scene again: the counter, not the scene name, decides
    // which level is built, so the active scene is still the main one.
    LoadLevel(5);
    ASSERT_EQ(ActiveScene(), kMainScene);
    auto* minigame = engine::FindObjectOfType<MinigameController>();
    ASSERT_NE(minigame, nullptr);
    // The events form a chain: the level's completion reaches the minigame, and the minigame's
    // completion reaches the level end screen and the arcade idle mode. The screen must not listen
    // to the first link, or it would open over the minigame.
    EXPECT_EQ(minigame->levelCompletedEvent, LoadEvent("Events/LevelCompleted"));
    // The screen is inactive until it opens, so the lookup passes true to include inactive
    // objects.
    const auto levelEnd = engine::FindObjectsOfType<LevelEndCanvasBehaviour>(true);
    ASSERT_EQ(levelEnd.size(), 1u);
    EXPECT_EQ(levelEnd.front()->levelCompletedEvent, LoadEvent("Minigame/MinigameCompleted"));
    EXPECT_EQ(engine::FindObjectOfType<ArcadeIdleManager>()->levelCompletedEvent, LoadEvent("Minigame/MinigameCompleted"));

    // The level's own completion leaves the screen to the minigame.
    LevelEndCanvasBehaviour& end = *levelEnd.front();
    LoadEvent("Events/LevelCompleted")->SendEvent();
    // Waits past the opening delay before checking that the screen is still closed. Checked any
    // sooner, a screen wrongly opening on this event would look closed merely because its delay
    // was running.
    world().StepSeconds(LevelEndCanvasBehaviour::kOpenDelay + 0.2f);
    EXPECT_FALSE(end.gameObject().activeSelf()) << "the screen opened before the minigame ended";
    LoadEvent("Minigame/MinigameCompleted")->SendEvent();
    world().StepSeconds(LevelEndCanvasBehaviour::kOpenDelay + 0.2f);
    EXPECT_TRUE(end.gameObject().activeSelf());

    // Loading level 6 replaces the scene that `end` belongs to, so the screen is looked up anew
    // below instead of through that reference.
    LoadLevel(6);
    EXPECT_EQ(engine::FindObjectOfType<MinigameController>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<LevelEndCanvasBehaviour>(true).front()->levelCompletedEvent,
              LoadEvent("Events/LevelCompleted"));
    EXPECT_EQ(Errors(), 0) << world().log().Dump();
}

// Each hand's stack rests on its own character's side of the couple, in the
// lane whose gates, barriers and hazards it meets.
TEST_F(ScenesTest, TheStartStacksRestOnTheirOwnCharactersSide) {
    Boot();
    GameManager* game = engine::FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    for (int side : {-1, 1}) {
        const auto& hand = StackHandler::HandListOf(side);
        ASSERT_EQ(hand.size(), 5u);
        const PlayerCharacterScript* character = side < 0 ? game->leftCharacter.Get() : game->rightCharacter.Get();
        ASSERT_NE(character, nullptr);
        const float characterX = character->transform().position().x;
        for (const Ref<Stack>& bill : hand) {
            const float x = bill->transform().position().x;
            // Multiplying by the side folds both cases into one test: x = -0.8 on side -1 gives
            // 0.8 and passes, while x = 0.8 on side -1 gives -0.8 and fails. A bill exactly on the
            // centre line fails for either side.
            EXPECT_GT(x * static_cast<float>(side), 0.0f) << "side " << side;
            EXPECT_LT(std::abs(x - characterX), 1.0f) << "side " << side;
        }
        const Transform* anchor = side < 0 ? game->leftHand.Get() : game->rightHand.Get();
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->parent(), game->playerHolder.Get()) << "the anchor stands in the couple's space";
    }
}

// Saws and vacuums stand at the track's edge and reach into the lane: the
// stack of their side must reach into them, its character must not.
TEST_F(ScenesTest, HazardsAtTheTracksEdgeReachTheStackOfTheirSideAndNotItsCharacter) {
    Boot();
    for (int level : {7, 9}) {
        LoadLevel(level);
        world().Step();
        GameManager* game = engine::FindObjectOfType<GameManager>();
        ASSERT_NE(game, nullptr);
        const auto hazards = engine::FindObjectsOfType<EatingHazard>();
        // Without a hazard the loop below would run zero times and the level would pass with
        // nothing checked.
        ASSERT_FALSE(hazards.empty()) << "level " << level;
        for (const EatingHazard* hazard : hazards) {
            const engine::Bounds reach = hazard->col->bounds();
            // The side comes from the collider's centre, not the object's position, because the
            // reach is what has to match a lane. A centre at exactly 0 counts as the right side.
            const int side = reach.center.x < 0.0f ? -1 : 1;
            const PlayerCharacterScript* character = side < 0 ? game->leftCharacter.Get() : game->rightCharacter.Get();
            const engine::Bounds body = character->GetComponent<engine::BoxCollider>()->bounds();
            const engine::Bounds bill = StackHandler::HandListOf(side).front()->GetComponent<engine::BoxCollider>()->bounds();
            // Compares x alone, since the hazards stand further along the track and the couple has
            // yet to run up to them. The bounds are strict, so touching edges do not count. With a
            // reach from -3 to -1.5, a bill from -1.8 to -1.2 overlaps, but a body from -1.4 to
            // -0.6 does not, as -1.4 is not below -1.5.
            const auto overlapsInX = [&](const engine::Bounds& b) {
                return b.min().x < reach.max().x && b.max().x > reach.min().x;
            };
            EXPECT_TRUE(overlapsInX(bill)) << "level " << level << " side " << side;
            EXPECT_FALSE(overlapsInX(body)) << "level " << level << " side " << side;
        }
    }
}

TEST_F(ScenesTest, TheRoomSceneBuildsItsRoomScreenAndKeepsTheStartUpObjects) {
    Boot();
    world().LoadScene(kRoomScene);
    world().Step(2);
    ASSERT_EQ(ActiveScene(), kRoomScene);
    EXPECT_NE(engine::FindObjectOfType<RoomManager>(), nullptr);
    // The level's objects must go with their scene, while the pooler and the ad manager created at
    // start-up must survive the same load.
    EXPECT_EQ(engine::FindObjectOfType<LevelManager>(), nullptr);
    EXPECT_NE(Pooler::Instance(), nullptr);
    EXPECT_NE(AdManager::Instance(), nullptr);
    EXPECT_EQ(Errors(), 0) << world().log().Dump();
}

// The fade covers every canvas of the scenes but not one authored above it.
TEST_F(ScenesTest, TheFadeCoverSortsAtTenThousandUnderACanvasAuthoredAbove) {
    Boot();
    FadeInOut* fade = FadeInOut::Instance();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->canvas, nullptr);
    EXPECT_EQ(fade->canvas->sortingOrder(), 10000);
    engine::Canvas* above = world().Build([] {
        auto* canvas = GameObject::Create("Above")->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(10001);
        return canvas;
    });
    // The cover is checked while the transition runs, so the frames stepped here must be enough to
    // raise it but not outlast it. The callback is empty because only the drawing order matters.
    fade->DoTransition([] {}, 1.0f);
    world().Step(5);
    const auto& groups = world().engine().System<engine::CanvasSystem>().DrawGroups();
    // -1 marks a canvas not found in the draw list, and INT_MIN lets the first scene canvas set
    // the maximum whatever its order.
    int fadeAt = -1, aboveAt = -1, highestSceneOrder = INT_MIN;
    // The list is read as back to front, so a higher index draws on top. Scene canvases are
    // counted only until the cover is met; one sorted after it shows up in the position check
    // instead.
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        if (groups[static_cast<std::size_t>(i)] == fade->canvas.Get()) fadeAt = i;
        else if (groups[static_cast<std::size_t>(i)] == above) aboveAt = i;
        else if (fadeAt < 0) highestSceneOrder = std::max(highestSceneOrder, groups[static_cast<std::size_t>(i)]->sortingOrder());
    }
    ASSERT_GE(fadeAt, 0) << "the cover is up";
    EXPECT_GT(aboveAt, fadeAt);
    // Only the canvas built above may follow the cover: with eight groups the cover has to be at
    // index 6 and that canvas at 7. A scene canvas drawn over the cover would push it to 5 or
    // lower.
    EXPECT_EQ(fadeAt, static_cast<int>(groups.size()) - 2) << "every canvas of the scene draws under the cover";
    EXPECT_LT(highestSceneOrder, 10000);
}

}  // namespace
