#include <gtest/gtest.h>

#include "GameFixture.h"
#include "arcade_idle/houses/ArcadeIdleHouseItem.h"
#include "meta/level_end/LevelEndProgressBar.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/rooms/LevelEndRoomItem.h"
#include "presentation/behaviours/ProgressIndicator.h"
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
    EXPECT_EQ(ButtonHaptics(), 1) << "the start screen's tap";
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"level_start:1"}));
    EXPECT_FLOAT_EQ(Level().playerMovement->moveSpeed, 14.0f);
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
    // The HUD's marker has ridden to the far end of its bar (90 % of 600 wide).
    auto* marker = engine::FindObjectOfType<Ambergrid::Runtime::Utility::ProgressIndicator>();
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->rectTransform->anchoredPosition().x, 270.0f, 2.0f);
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
    // The bar moves one level's step towards the first room item.
    ASSERT_NE(end.currentItem, nullptr);
    const int step = 100 / end.currentItem->levelCountToUnlock;
    ASSERT_TRUE(RunUntil([&] { return end.progressBar->percentage == step; }, 2.0f))
        << "the bar shows " << end.progressBar->percentage << "%";
    Click(*end.skipLevel->GetComponent<engine::Button>());
    EXPECT_EQ(ButtonHaptics(), 2);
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
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"level_start:1", "level_complete:1"}));
    EXPECT_EQ(Recorder().Count("crash_reporting", "ad_impression"), 1) << "the banner's, forwarded once";
    EXPECT_EQ(Recorder().Count("ads", "interstitial_opened"), 0) << "no interstitial before level 4";
    EXPECT_FALSE(Game().gameOn) << "level 2 waits for its first touch";
    WaitForLoading();
    // The second level opens the naming screen by itself; the player closes it.
    CharacterNamer* namer = engine::FindObjectOfType<CharacterNamer>(true);
    ASSERT_NE(namer, nullptr);
    ASSERT_NE(namer->nameCanvas, nullptr);
    ASSERT_TRUE(namer->nameCanvas->activeInHierarchy()) << "no naming screen at level 2";
    Click(*namer->nameCanvas->transform().Find("CloseButton")->gameObject().GetComponent<engine::Button>());
    world().Step(5);
    EXPECT_FALSE(namer->nameCanvas->activeInHierarchy());
    TouchStart();
    EXPECT_FLOAT_EQ(Level().playerMovement->moveSpeed, 16.0f) << "the second speed tier";
    EXPECT_EQ(AnalyticsEvents().back(), "level_start:2");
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
    EXPECT_EQ(world().log().Count(engine::LogLevel::Warning), 0) << world().log().Dump();
}

}  // namespace
}  // namespace e2e
