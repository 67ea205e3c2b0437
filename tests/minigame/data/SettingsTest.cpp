/*
 * Checks the minigame's settings as data: the authored asset and its event, the rule that picks
 * the levels, and the validator on good and bad files. The fixture registers the asset types
 * before anything is loaded or validated. The validator test works on a temporary copy, so its
 * broken file never reaches the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/events/EventContext.h"
#include "minigame/MinigameSettings.h"
#include "minigame/MinigameTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetValidator.h"
#include "platform/data/Resources.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BILLFOLD_SOURCE_DIR) / "assets";

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        RegisterMinigameTypes();
        Events::RegisterEventTypes();
    }
    // Members are constructed before the constructor body runs, so the world exists when the types
    // are registered.
    testing_support::World world_;
};

TEST_F(SettingsTest, AuthoredSettingsLoadWithTheirCompletionEvent) {
    // The root must be set before the load, as the resource path is resolved below it.
    engine::AssetDatabase::Current().SetRoot(kAssets);
    const MinigameSettings* s = engine::Resources::Load<MinigameSettings>("Minigame/MinigameSettings");
    ASSERT_NE(s, nullptr) << world_.log().Dump();
    EXPECT_EQ(s->firstLevel, 5);
    EXPECT_EQ(s->levelInterval, 5);
    EXPECT_FLOAT_EQ(s->platformAreaCount, 12.0f);
    EXPECT_EQ(s->firstObstacleArea, 3);
    EXPECT_EQ(s->constantAreaObstacleCount, 8);
    EXPECT_EQ(s->constantAreaObstacleDistance, 2);
    EXPECT_FLOAT_EQ(s->moneyVerticalGap, 0.3f);
    EXPECT_NE(s->areaColor1, s->areaColor2);
    EXPECT_EQ(s->minigameCompletedEvent,
              engine::Resources::Load<Events::EventContext>("Minigame/MinigameCompleted"));
    // Two nulls would also compare equal above, so this check is what proves that the event was
    // found.
    EXPECT_NE(s->minigameCompletedEvent, nullptr);
}

// A level qualifies when it is first plus a whole number of intervals: 2 + 2 * 3 = 8 has the
// minigame, 9 does not. Interval 0 leaves only the first level, and first 0 turns the minigame off
// even for level 0.
TEST_F(SettingsTest, LevelsWithTheMinigame) {
    struct Case {
        int first;
        int interval;
        int level;
        bool has;
    };
    const Case cases[] = {
        {5, 5, 1, false}, {5, 5, 4, false}, {5, 5, 5, true},  {5, 5, 6, false}, {5, 5, 10, true},
        {5, 5, 15, true}, {5, 5, 16, false}, {5, 5, 100, true}, {3, 0, 3, true},  {3, 0, 6, false},
        {0, 5, 5, false}, {0, 5, 0, false},  {2, 3, 8, true},   {2, 3, 9, false},
    };
    MinigameSettings s;
    for (const Case& c : cases) {
        s.firstLevel = c.first;
        s.levelInterval = c.interval;
        EXPECT_EQ(s.HasMinigame(c.level), c.has) << c.first << "+" << c.interval << "n, level " << c.level;
    }
}

TEST_F(SettingsTest, ValidatorAcceptsTheAuthoredFilesAndNamesABadField) {
    testing_support::TempDir root;
    std::filesystem::create_directories(root / "Resources");
    std::filesystem::copy(kAssets / "Resources" / "Minigame", root / "Resources" / "Minigame",
                          std::filesystem::copy_options::recursive);
    std::ostringstream out;
    EXPECT_TRUE(engine::ValidateAssets(root.path(), out)) << out.str();
    EXPECT_EQ(out.str(), "");

    // Two separate mistakes, a string where a number belongs and an unknown key. Both must be
    // reported, so the validator may not stop at the first.
    root.Write("Resources/Minigame/Broken.json",
               R"({"type": "MinigameSettings", "platformAreaCount": "twelve", "firstLevl": 5})");
    std::ostringstream bad;
    EXPECT_FALSE(engine::ValidateAssets(root.path(), bad));
    EXPECT_NE(bad.str().find("Broken.json: platformAreaCount"), std::string::npos) << bad.str();
    EXPECT_NE(bad.str().find("firstLevl"), std::string::npos) << bad.str();
}

}  // namespace
