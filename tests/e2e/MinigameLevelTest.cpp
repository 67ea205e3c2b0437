#include <gtest/gtest.h>

#include "GameFixture.h"
#include "minigame/MinigameController.h"
#include "run/movement/EnvironmentController.h"

namespace e2e {
namespace {

using MinigameLevelTest = GameFixture;

// Level 5 ends with the money-drop minigame: the counted bills become the
// tower the couple rides until it has sunk, and only then does the level end
// screen open.
TEST_F(MinigameLevelTest, LevelFiveRidesTheTowerDownAndThenOpensTheLevelEnd) {
    StoreLevel(5);
    Boot();
    WaitForLoading();
    ASSERT_EQ(LevelNumber(), 5);
    EXPECT_EQ(PlayedLevel(), "Level05");
    MinigameController* minigame = engine::FindObjectOfType<MinigameController>();
    ASSERT_NE(minigame, nullptr) << "level 5 has no minigame";
    ASSERT_NE(EnvironmentController::Instance(), nullptr);
    EXPECT_EQ(EnvironmentController::Instance()->currentEnvironment, MyEnvironments::Sea);
    EXPECT_NE(EnvironmentController::Instance()->currentObjects, nullptr) << "no scenery around level 5";
    TouchStart();

    // Everything to the right: +9 and +6 there, then the barrier cuts the
    // stack at its height.
    SwipeAllTo(1);
    ASSERT_TRUE(RunUntil([&] { return CoupleZ() > 52.0f; }, 5.0f));
    EXPECT_EQ(Hand(1), 25);
    ASSERT_TRUE(RunUntil([&] { return CoupleZ() > 54.0f; }, 1.0f));
    world().Step(3);
    EXPECT_EQ(Hand(1), 10) << "the barrier cuts the bills above its bottom edge";

    ASSERT_TRUE(RunUntil([&] { return Level().isLevelCompleted; }, 10.0f)) << "the couple never finished";
    const int counted = Level().levelMoneyAmount->Value();
    const int carried = Hand(-1) + Hand(1);
    EXPECT_EQ(counted, carried) << "no income upgrade yet";
    EXPECT_EQ(LevelNumber(), 6);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"level_start:5", "level_complete:5"}));

    // Every carried bill goes into the tower; the couple climbs it.
    ASSERT_TRUE(RunUntil([&] { return minigame->active; }, 6.0f)) << "the couple never climbed the tower";
    EXPECT_EQ(static_cast<int>(minigame->money.size()), carried);
    LevelEndCanvasBehaviour& end = LevelEnd();
    EXPECT_FALSE(end.gameObject().activeInHierarchy()) << "the level end waits for the minigame";
    Transform& tower = *minigame->characterHolder;
    const float rideStart = tower.position().z;
    ASSERT_TRUE(RunUntil([&] { return !minigame->active; }, 15.0f)) << "the tower never sank";
    // The tower sinks one bill's spacing per unit ridden; walls cost more.
    EXPECT_GT(tower.position().z, rideStart + 10.0f) << "the couple rode the tower along the course";
    EXPECT_GE(minigame->count, static_cast<int>(tower.position().z - rideStart));

    ASSERT_TRUE(RunUntil([&] { return end.gameObject().activeInHierarchy(); }, 2.0f)) << "no level end after the minigame";
    EXPECT_EQ(end.earnedCoinAmountText->text(), std::to_string(counted));
    ASSERT_TRUE(RunUntil([&] { return end.skipLevel->activeInHierarchy(); }, 4.0f));
    Click(*end.skipLevel->GetComponent<engine::Button>());
    EXPECT_EQ(Wallet(), counted);
    EXPECT_FALSE(end.gameObject().activeInHierarchy());
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0) << world().log().Dump();
    // The couple's animator knows every move the minigame asks of it.
    EXPECT_EQ(world().log().CountContaining(engine::LogLevel::Warning, "does not exist"), 0) << world().log().Dump();
}

}  // namespace
}  // namespace e2e
