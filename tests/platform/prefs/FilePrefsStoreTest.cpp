#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include "platform/clock/Clock.h"
#include "platform/prefs/FilePrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using engine::FilePrefsStore;
using engine::LogLevel;
using testing_support::LogCapture;
using testing_support::TempDir;
using namespace std::chrono_literals;

void Truncate(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

TEST(FilePrefsStoreTest, SavedValuesComeBackWithTheirTypes) {
    TempDir dir;
    const auto path = dir / "deep/folder/prefs.json";
    {
        FilePrefsStore store(path);
        store.SetInt("Dollars", 1250);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", 1e-38f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("-inf", -std::numeric_limits<float>::infinity());
        store.SetString("Variable_781547", "5");
        store.SetString("name", "Zoë \"the\" ✓\nline two");
        store.SetString("empty", "");
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    LogCapture capture;
    FilePrefsStore loaded(path);
    EXPECT_EQ(capture.lines().size(), 0u) << capture.Dump();
    EXPECT_EQ(loaded.values().size(), 10u);
    EXPECT_EQ(loaded.GetInt("Dollars"), 1250);
    EXPECT_EQ(loaded.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(loaded.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(loaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("tiny"), 1e-38f);
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
    EXPECT_EQ(loaded.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(loaded.GetString("Variable_781547"), "5");
    EXPECT_EQ(loaded.GetString("name"), "Zoë \"the\" ✓\nline two");
    EXPECT_TRUE(loaded.HasKey("empty"));
    // Types survive: an int read as a string is still the default.
    EXPECT_EQ(loaded.GetString("Dollars", "none"), "none");
    EXPECT_EQ(loaded.GetInt("volume", -1), -1);
    EXPECT_FALSE(loaded.dirty());
}

TEST(FilePrefsStoreTest, NothingIsWrittenUntilSomethingChanges) {
    TempDir dir;
    FilePrefsStore store(dir / "prefs.json");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
    store.SetInt("a", 1);
    store.Save();
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(store.backupPath()));  // no earlier file to keep
    store.SetInt("a", 2);
    store.Save();
    EXPECT_EQ(FilePrefsStore(store.backupPath()).GetInt("a"), 1);
    EXPECT_EQ(FilePrefsStore(dir / "prefs.json").GetInt("a"), 2);
}

TEST(FilePrefsStoreTest, ATruncatedFileIsSetAsideAndTheBackupLoaded) {
    testing_support::World world;  // the clock names the broken file
    engine::Clock::SetFixed(std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + 10h + 15min +
                            7s);
    TempDir dir;
    const auto path = dir / "prefs.json";
    {
        FilePrefsStore store(path);
        store.SetInt("Level", 4);
        store.SetString("name", "Ann");
        store.Save();
        store.SetInt("Level", 5);
        store.SetFloat("volume", 0.5f);
        store.Save();
    }
    Truncate(path);
    const std::string truncated = dir.Read("prefs.json");

    world.log().Clear();
    FilePrefsStore recovered(path);
    EXPECT_EQ(recovered.GetInt("Level"), 4);
    EXPECT_EQ(recovered.GetString("name"), "Ann");
    EXPECT_FALSE(recovered.HasKey("volume"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, path.string() + " is corrupt"))
        << world.log().Dump();
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Error, "moved the broken file to " + path.string() + ".broken-20240305-101507"));
    EXPECT_EQ(dir.Read("prefs.json.broken-20240305-101507"), truncated);
    EXPECT_FALSE(std::filesystem::exists(path));

    // The next save writes a good main file again, without touching the backup.
    EXPECT_TRUE(recovered.dirty());
    EXPECT_TRUE(recovered.Save());
    EXPECT_EQ(FilePrefsStore(path).GetInt("Level"), 4);

    // A second broken file in the same second gets its own name.
    Truncate(path);
    world.log().Clear();
    FilePrefsStore again(path);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, ".broken-20240305-101507-1"));
    EXPECT_EQ(again.GetInt("Level"), 4);
}

TEST(FilePrefsStoreTest, BrokenOrMissingFilesNeverStopTheStore) {
    struct Case {
        const char* name;
        const char* main;    // null: no file
        const char* backup;  // null: no file
        int level;           // -1: the store is empty
        int errors;
    } cases[] = {
        {"no files", nullptr, nullptr, -1, 0},
        {"both broken", "{\"format\": \"billf", "", -1, 4},
        {"main missing", nullptr,
         R"({"format": "billfold-prefs", "values": {"Level": {"int": 3}}})", 3, 0},
        {"not ours", R"({"Level": 9})", nullptr, -1, 2},
        {"bad entry", R"({"format": "billfold-prefs", "values": {"Level": {"int": "9"}}})", nullptr,
         -1, 2},
        {"int overflow",
         R"({"format": "billfold-prefs", "values": {"Level": {"int": 4294967296}}})", nullptr, -1,
         2},
        {"empty file", "", R"({"format": "billfold-prefs", "values": {"Level": {"int": 2}}})", 2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.main != nullptr) dir.Write("prefs.json", c.main);
        if (c.backup != nullptr) dir.Write("prefs.json.bak", c.backup);
        LogCapture capture;
        FilePrefsStore store(dir / "prefs.json");
        EXPECT_EQ(store.GetInt("Level", -1), c.level);
        EXPECT_EQ(capture.Count(LogLevel::Error), c.errors) << capture.Dump();
        EXPECT_EQ(store.values().empty(), c.level < 0);
    }
}

TEST(FilePrefsStoreTest, ASaveThatCannotWriteIsLoggedAndKeepsTheValues) {
    TempDir dir;
    dir.Write("blocker", "a file where a folder should be");
    FilePrefsStore store(dir / "blocker/prefs.json");
    store.SetInt("a", 1);
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PlayerPrefs: cannot create"));
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("a"), 1);
}

// A child process saves in a loop and is killed at a random moment, many
// times: prefs.json must always parse and hold one consistent save.
TEST(FilePrefsStoreTest, KillingASaveAtAnyMomentNeverLeavesAnUnparseableFile) {
    TempDir dir;
    const auto path = dir / "prefs.json";
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pause(0, 10000);
    int last = 0;
    for (int round = 0; round < 60; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            FilePrefsStore store(path);
            for (int i = store.GetInt("counter") + 1;; ++i) {
                store.SetInt("counter", i);
                store.SetString(
                    "payload",
                    std::string(static_cast<std::size_t>(500 + (i % 9) * 4000), 'a' + i % 26));
                store.SetString("check", std::to_string(i));
                if (!store.Save()) _exit(3);
                if (ready[1] >= 0) {
                    // One save is through: from here on, any moment is fair game.
                    (void)!write(ready[1], "s", 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child died before its first save";
        close(ready[0]);
        usleep(static_cast<useconds_t>(pause(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;

        for (const auto& file : {path, std::filesystem::path(path.string() + ".bak")}) {
            if (!std::filesystem::exists(file)) continue;
            engine::PrefsStore::Map values;
            std::string error;
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            ASSERT_TRUE(FilePrefsStore::Decode(text, values, error))
                << file << " round " << round << ": " << error;
            const int counter = std::get<int>(values.at("counter"));
            EXPECT_EQ(std::get<std::string>(values.at("check")), std::to_string(counter));
            EXPECT_EQ(std::get<std::string>(values.at("payload")).size(),
                      500u + static_cast<unsigned>(counter % 9) * 4000u);
        }
        LogCapture capture;
        FilePrefsStore reopened(path);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << capture.Dump();
        const int counter = reopened.GetInt("counter");
        EXPECT_GT(counter, last);  // each child got saves through; none was lost or rolled back
        last = counter;
    }
}

TEST(FilePrefsStoreTest, PathFromTheCommandLineElseTheXdgDataFolder) {
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto xdg = keep("XDG_DATA_HOME");
    const auto home = keep("HOME");
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data/ann", 1);
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::string("/tmp/p.json")), "/tmp/p.json");
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::nullopt), "/data/ann/billfold/prefs.json");
    setenv("XDG_DATA_HOME", "relative/path", 1);  // invalid by the XDG rules
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::nullopt),
              "/home/ann/.local/share/billfold/prefs.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::nullopt),
              "/home/ann/.local/share/billfold/prefs.json");
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home)
        setenv("HOME", home->c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
