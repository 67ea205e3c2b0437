// The counter in front of the analytics platform: every call by name, passed on unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/AnalyticsCounter.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/LocalAnalyticsPlatform.h"
#include "platform/services/ServicesSystem.h"
#include "services/Analytics.h"
#include "support/World.h"

namespace {

TEST(AnalyticsCounter, CountsEveryCallByNameAndPassesItOn) {
    testing_support::World world;
    engine::ServicesSystem& services = engine::ServicesSystem::Current();
    auto counter = autoplay::InstallAnalyticsCounter();
    Corvane::Analytics::LevelStarted(1);
    Corvane::Analytics::LevelCompleted(1);
    Corvane::Analytics::LevelStarted(2);
    Corvane::Analytics::LevelFailed(2);
    Corvane::Analytics::Event("3x_rw_success", 1);
    Corvane::Analytics::Event("3x_rw_success", 2);
    Corvane::Analytics::Event("", 2);  // sends nothing

    EXPECT_EQ(counter->Count("level_start"), 2);
    EXPECT_EQ(counter->Count("level_complete"), 1);
    EXPECT_EQ(counter->Count("level_fail"), 1);
    EXPECT_EQ(counter->Count("3x_rw_success"), 2);
    EXPECT_EQ(counter->Count("never_sent"), 0);
    EXPECT_EQ(counter->counts().size(), 4u);
    EXPECT_EQ(counter->counts().begin()->first, "3x_rw_success") << "listed by name";
    // The platform behind it still logs each of them.
    ASSERT_NE(services.recorder(), nullptr);
    EXPECT_EQ(services.recorder()->Count("analytics", "3x_rw_success"), 2);
}

TEST(AnalyticsCounter, PutsEachLevelsMetaFiguresToTheLevelTheEventsName) {
    testing_support::World world;
    auto counter = autoplay::InstallAnalyticsCounter();
    int unlocked = 3;  // items the save held before the run
    counter->unlockedRoomItems = [&unlocked] { return unlocked; };
    // Level 1: its run, then its end screen and meta screens name level 1.
    Corvane::Analytics::LevelStarted(1);
    Corvane::Analytics::LevelCompleted(1);
    Corvane::Analytics::Event("rw_success", 1);
    Corvane::Analytics::Event("3x_rw_success", 1);  // the same video, not a second ad
    Corvane::Analytics::Event("inter_shown", 1);
    Corvane::Analytics::Event("sell_price", 1);
    Corvane::Analytics::Event("sell_rw", 1);
    ++unlocked;
    Corvane::Analytics::Event("inc_increased", 1);  // bought on level 2's start screen
    // Level 2, the last: its unlock is read when the figures are asked for.
    Corvane::Analytics::LevelStarted(2);
    Corvane::Analytics::LevelCompleted(2);
    unlocked += 2;
    Corvane::Analytics::Event("inc_increased", 2);
    Corvane::Analytics::Event("inc_increased", 2);

    std::vector<autoplay::LevelRecord> records(2);
    records[0].level = 1;
    records[1].level = 2;
    counter->FillLevelFigures(records);
    struct Row {
        int upgrades, rooms, houses, ads;
    };
    const Row expected[] = {{1, 1, 2, 2}, {2, 2, 0, 0}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].level);
        EXPECT_EQ(records[i].upgradesBought, expected[i].upgrades);
        EXPECT_EQ(records[i].roomItemsUnlocked, expected[i].rooms);
        EXPECT_EQ(records[i].housesSold, expected[i].houses);
        EXPECT_EQ(records[i].adsWatched, expected[i].ads);
    }
    EXPECT_EQ(counter->CountAt(1, "level_start"), 1);
    EXPECT_EQ(counter->CountAt(3, "inc_increased"), 0);
}

}  // namespace
