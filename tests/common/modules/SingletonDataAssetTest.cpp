/*
 * Checks how a data asset that acts as a singleton is found among the assets loaded so far. The
 * fixture writes two small JSON assets to a temporary directory, registers their type and points
 * the asset database there. The tests then compare lookups before and after the assets are loaded
 * through Resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/modules/SingletonDataAsset.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/data/Resources.h"
#include "support/World.h"

namespace assettest {

class GameSettings : public Ambergrid::Singletons::SingletonDataAsset<GameSettings> {
public:
    int startMoney = 0;
    // The reflected field is what lets startMoney be filled from the JSON key of the same name.
    BILLFOLD_REFLECT(GameSettings, startMoney)
};

}  // namespace assettest

namespace {

using Ambergrid::Singletons::SingletonDataAssetLookup;
using assettest::GameSettings;

class SingletonDataAssetTest : public ::testing::Test {
protected:
    SingletonDataAssetTest() {
        // The process id keeps test processes that run at once out of each other's files. The
        // directory is cleared first because an earlier run with the same id may have left files
        // behind.
        root = std::filesystem::temp_directory_path() /
               ("billfold-singleton-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Resources" / "Settings");
        for (const auto& [name, money] : {std::pair{"Easy", 50}, std::pair{"Hard", 5}}) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the database is pointed at the directory.
            std::ofstream(root / "Resources" / "Settings" / (std::string(name) + ".json"))
                << R"({"type": "GameSettings", "startMoney": )" << money << "}";
        }
        // The name must match the "type" value written into the JSON files above.
        engine::RegisterType<GameSettings>("GameSettings");
        engine::AssetDatabase::Current().SetRoot(root);
    }
    ~SingletonDataAssetTest() override { std::filesystem::remove_all(root); }

    testing_support::World world;
    std::filesystem::path root;
};

TEST_F(SingletonDataAssetTest, NothingLoadedIsAMissingReference) {
    try {
        GameSettings::Instance();
        FAIL() << "expected a missing-reference error";
    } catch (const engine::MissingReferenceError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No instance of type assettest::GameSettings is present in the project.");
    }
    // The two ways in differ on a missing asset: Instance throws, while the lookup returns null
    // and leaves the check to the caller.
    EXPECT_EQ(SingletonDataAssetLookup::GetInstance<GameSettings>(), nullptr);
    EXPECT_EQ(GameSettings::Find("Easy"), nullptr);  // lookups never load
}

TEST_F(SingletonDataAssetTest, TheFirstLoadedAssetIsTheInstanceAndNamesFindTheOthers) {
    // Hard is loaded before Easy, yet Easy becomes the instance, so the order of loading doesn't
    // decide.
    auto* hard = engine::Resources::Load<GameSettings>("Settings/Hard");
    auto* easy = engine::Resources::Load<GameSettings>("Settings/Easy");
    ASSERT_NE(easy, nullptr);

    EXPECT_EQ(GameSettings::Instance(), easy);  // first in path order
    EXPECT_EQ(GameSettings::Instance()->startMoney, 50);
    EXPECT_EQ(GameSettings::Find("Hard"), hard);
    EXPECT_EQ(GameSettings::Find("hard"), nullptr);  // exact names only
    EXPECT_EQ(SingletonDataAssetLookup::GetInstance<GameSettings>(), easy);
}

}  // namespace
