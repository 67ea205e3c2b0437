/*
 * Overwrites the first level file of a private asset copy with one broken text after another and
 * boots the game on each. The error must name both the file and the fault, a warning must announce
 * the fallback, and the level that gets built must be the second one, with its finish line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/scenes/ScenesFixture.h"
#include "platform/core/Object.h"
#include "run/level/LevelManager.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// A copy of the shipped assets (links would leave the asset root), whose
// first level file each case breaks.
class BrokenLevelTest : public scenestest::ScenesFixture {
protected:
    // Copying a folder onto a folder puts its contents directly under root_, so the level files
    // lie at root_/levels.
    BrokenLevelTest() { fs::copy(BILLFOLD_SOURCE_DIR "/assets", root_, fs::copy_options::recursive); }

    // Must stay declared before root_, which is initialised from its path.
    testing_support::TempDir assets_;
    fs::path root_ = assets_.path();
};

TEST_F(BrokenLevelTest, ABrokenLevelFileIsNamedAndTheNextLevelIsPlayedInstead) {
    const struct {
        const char* name;
        const char* text;
        const char* says;  // part of the error naming the file
    } cases[] = {
        {"unknown prefab",
         R"({"type": "LevelLayout", "length": 150, "objects": [{"prefab": "SawBlade", "position": [2, 0, 30]}]})",
         "objects[0] has no known prefab"},
        {"no prefab field", R"({"type": "LevelLayout", "length": 150, "objects": [{"position": [2, 0, 30]}]})",
         "objects[0] has no known prefab"},
        {"no length", R"({"type": "LevelLayout", "objects": []})", "it has no length above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the boot; truncation drops the previous case's text.
        std::ofstream(root_ / "levels" / "Level01.json", std::ios::trunc) << c.text;
        StartEngine();
        // The root has to point at the copy before Boot, or the intact shipped level would be
        // loaded.
        engine::AssetDatabase::Current().SetRoot(root_);
        // Clearing here keeps messages from an earlier case or the engine's start from satisfying
        // the checks below.
        world().log().Clear();
        Boot();
        auto* level = engine::FindObjectOfType<LevelManager>();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(world().log().Contains(LogLevel::Error, "levels/Level01.json) cannot be played: "))
            << world().log().Dump();
        EXPECT_TRUE(world().log().Contains(LogLevel::Error, c.says)) << world().log().Dump();
        EXPECT_TRUE(world().log().Contains(LogLevel::Warning, "Level container 0 could not be built; playing container 1"));
        // The second level stands in, finish and all: the run can be played.
        ASSERT_NE(level->createdLevel.Get(), nullptr);
        EXPECT_NE(level->createdLevel->name().find("Level02"), std::string::npos) << level->createdLevel->name();
        ASSERT_NE(level->finishLine.Get(), nullptr);
        // A finish line left at the origin would fail here.
        EXPECT_GT(level->finishLine->position().z, 100.0f);
    }
}

}  // namespace
