#include <gtest/gtest.h>

#include "GameFixture.h"
#include "arcade_idle/houses/ArcadeIdleHouseItem.h"
#include "run/hud/CanvasHandler.h"

namespace e2e {
namespace {

using FirstLevelTest = GameFixture;

// Level 1 as a new player meets it: the start screen, the swipe tutorial's
// two held swipes, six gates, the finish and the level end, then the first
// house of the arcade idle mode, and the next launch picking up at level 2.
TEST_F(FirstLevelTest, ANewPlayerWinsLevelOnePaysIntoTheFirstItemAndComesBackToLevelTwo) {
    Boot();
    WaitForLoading();
    EXPECT_EQ(LevelNumber(), 1);
    EXPECT_EQ(Wallet(), 0);
    TouchStart();
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"level_start:1"}));
    // The start stacks, then "Swipe & Hold" to the left before the first gates.
    EXPECT_EQ(Hand(-1), 5);
    EXPECT_EQ(Hand(1), 5);
    SwipeAllTo(-1);
    EXPECT_EQ(Hand(-1), 10);
    ASSERT_LT(CoupleZ(), 25.0f) << "the swipe ran into the first gate";

    // +5 and +10 on the left; the tutorial trigger asks for the other way.
    ASSERT_TRUE(RunUntil([&] { return CoupleZ() > 62.0f; }, 8.0f));
    EXPECT_EQ(Hand(-1), 25);
    EXPECT_EQ(Hand(1), 0);
    SwipeAllTo(1);
    ASSERT_LT(CoupleZ(), 75.0f);
    // +5 and +10 on the right; +10 on the left passes an empty hand by.
    ASSERT_TRUE(RunUntil([&] { return CoupleZ() > 112.0f; }, 8.0f));
    EXPECT_EQ(Hand(1), 40);
    EXPECT_EQ(Hand(-1), 10);

    // The last +10 on the right, then the finish counts both hands.
    ASSERT_TRUE(RunUntil([&] { return Level().isLevelCompleted; }, 8.0f)) << "the couple never finished";
    EXPECT_EQ(Level().levelMoneyAmount->Value(), 60);
    EXPECT_EQ(LevelNumber(), 2);
    EXPECT_EQ(StoredLevel(), "2") << "the counter is saved at the finish";
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"level_start:1", "level_complete:1"}));

    // The level end screen, its continue control after the delay.
    LevelEndCanvasBehaviour& end = LevelEnd();
    ASSERT_TRUE(RunUntil([&] { return end.gameObject().activeInHierarchy(); }, 2.0f));
    EXPECT_EQ(end.earnedCoinAmountText->text(), "60");
    EXPECT_EQ(end.claimx3CoinAmountText->text(), "180");
    EXPECT_FALSE(end.skipLevel->activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return end.skipLevel->activeInHierarchy(); }, 4.0f));
    Click(*end.skipLevel->GetComponent<engine::Button>());
    EXPECT_EQ(Wallet(), 60);
    EXPECT_FALSE(end.gameObject().activeInHierarchy()) << "the arcade idle mode closes the screen";

    // The couple lifts the safe and walks into the first priced item's area.
    ASSERT_TRUE(RunUntil([&] { return Walker().isActive; }, 6.0f)) << "walking never started";
    ArcadeIdleItemArea* first = FirstPricedArea();
    ASSERT_NE(first, nullptr) << "the first house offers nothing for money";
    ArcadeIdleHouseItem& item = *first->houseItem;
    const int price = item.price;
    const std::string itemName = item.name();
    ASSERT_GT(price, 60) << "the item is meant to outprice one level's money";
    ASSERT_TRUE(WalkTo(first->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return Wallet() == 0 || item.IsPurchased(); }, 10.0f));
    EXPECT_EQ(Wallet(), 0);
    EXPECT_FALSE(item.IsPurchased());
    EXPECT_EQ(item.SpentMoney(), 60);

    // The reload button slides in and starts the next level.
    engine::Button& reload = *Idle().reloadButton->GetComponent<engine::Button>();
    ASSERT_TRUE(RunUntil([&] { return Idle().reloadButton->anchoredPosition().x == 0.0f; }, 5.0f));
    const LevelManager* before = &Level();
    Click(reload);
    ASSERT_TRUE(RunUntil([&] { return LevelManager::Instance() != nullptr && LevelManager::Instance() != before; }, 2.0f))
        << "the scene never reloaded";
    world().Step(2);
    EXPECT_EQ(ActiveScene(), kMainScene);
    EXPECT_EQ(LevelNumber(), 2);
    EXPECT_EQ(PlayedLevel(), "Level02");
    EXPECT_EQ(Level().canvasHandler->levelText->text(), "Level 2");
    EXPECT_FALSE(Game().gameOn) << "level 2 waits for its first touch";
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0) << world().log().Dump();

    // The next launch reads it all back from the preference file.
    StartEngine();
    EXPECT_EQ(StoredLevel(), "2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CollectibleUIHandler::kDollarsKey), 0);
    Boot();
    EXPECT_EQ(LevelNumber(), 2);
    EXPECT_EQ(PlayedLevel(), "Level02");
    world().Step(60);
    ArcadeIdleItemArea* again = FirstPricedArea();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->houseItem->name(), itemName) << "the same house item stands first";
    EXPECT_EQ(again->houseItem->SpentMoney(), 60);
    EXPECT_EQ(again->spentMoneyText->text(), "60");
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0) << world().log().Dump();
}

}  // namespace
}  // namespace e2e
