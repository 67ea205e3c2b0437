/*
 * Checks the static PlayerPrefs calls against the store held by the current engine. Each World
 * brings an engine of its own, so a test closes one in an inner scope and then looks at what
 * outlived it: nothing with the default store, the JSON file with a store installed through Use.
 */
#include <gtest/gtest.h>

#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using engine::PlayerPrefs;
using testing_support::TempDir;
using testing_support::World;

TEST(PlayerPrefsTest, EachEngineStartsWithItsOwnEmptyStore) {
    {
        World world;
        PlayerPrefs::SetInt("Dollars", 10);
        PlayerPrefs::SetString("ItemBought", "1");
        PlayerPrefs::SetFloat("volume", 0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("Dollars"), 10);
        // ItemBought holds the string "1", which is not parsed as a number, so the int read gives
        // the default.
        EXPECT_EQ(PlayerPrefs::GetInt("ItemBought", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("missing", "def"), "def");
        PlayerPrefs::DeleteKey("Dollars");
        EXPECT_FALSE(PlayerPrefs::HasKey("Dollars"));
        EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
        PlayerPrefs::SetInt("Level", 3);
        PlayerPrefs::Save();
    }
    World world;
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
}

TEST(PlayerPrefsTest, AFileStoreIsSavedByPlayerPrefsAndAtShutdown) {
    TempDir dir;
    const auto path = dir / "prefs.json";
    {
        World world;
        PlayerPrefs::Use(engine::FilePrefsStore::Open(path));
        PlayerPrefs::SetInt("Level", 7);
        PlayerPrefs::Save();
        EXPECT_EQ(engine::FilePrefsStore(path).GetInt("Level"), 7);
        PlayerPrefs::SetString("name", "Bo");  // not saved by the game
    }
    // The name was set after the last Save, so finding it here shows that ending the world wrote
    // the store.
    engine::FilePrefsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Level"), 7);
    EXPECT_EQ(reopened.GetString("name"), "Bo");
}

}  // namespace
