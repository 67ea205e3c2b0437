/*
 * Checks that the preference store keeps a player's values through restarts, damaged files,
 * unwritable folders and a process killed while saving. Values change in memory and reach the disk
 * in Save, which keeps the previous file as a backup ending in .bak. Opening a path loads the main
 * file, turns to the backup if that is missing or broken, and sets a broken file aside under a
 * dated name. A file from a newer version or one that cannot be read makes the store refuse to
 * save. The tests watch the log as closely as the values, so changed wording or an extra line
 * makes them fail.
 */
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
#include "platform/prefs/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using engine::FilePrefsStore;
using engine::LogLevel;
using testing_support::LogCapture;
using testing_support::TempDir;
using namespace std::chrono_literals;

// Cuts off the second half, closing braces included, so what remains is no longer valid JSON.
void Truncate(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

TEST(FilePrefsStoreTest, SavedValuesComeBackWithTheirTypes) {
    TempDir dir;
    // Neither folder exists yet, so the first save has to create both.
    const auto path = dir / "deep/folder/prefs.json";
    {
        FilePrefsStore store(path);
        store.SetInt("Dollars", 1250);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("volume", 0.1f);
        // Smaller than the smallest normal float, about 1.18e-38, so it survives only if the text
        // keeps subnormal values.
        store.SetFloat("tiny", 1e-38f);
        // JSON has no number for this or for infinity, so the store has to write them in some
        // other form and still read them back as floats.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("-inf", -std::numeric_limits<float>::infinity());
        store.SetString("Variable_781547", "5");
        store.SetString("name", "Zoë \"the\" ✓\nline two");
        store.SetString("empty", "");
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    // The capture starts before the file is opened, because the test also demands that a good file
    // loads without a single log line.
    LogCapture capture;
    FilePrefsStore loaded(path);
    EXPECT_EQ(capture.lines().size(), 0u) << capture.Dump();
    EXPECT_EQ(loaded.values().size(), 10u);
    EXPECT_EQ(loaded.GetInt("Dollars"), 1250);
    EXPECT_EQ(loaded.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(loaded.GetInt("max"), std::numeric_limits<int>::max());
    // Compared exactly on purpose: the text has to carry enough digits to give back the same
    // float.
    EXPECT_EQ(loaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("tiny"), 1e-38f);
    // NaN is not equal even to itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
    EXPECT_EQ(loaded.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(loaded.GetString("Variable_781547"), "5");
    EXPECT_EQ(loaded.GetString("name"), "Zoë \"the\" ✓\nline two");
    // Looks for the key itself, because reading an empty string could not be told from a default.
    EXPECT_TRUE(loaded.HasKey("empty"));
    // Types survive: an int read as a string is still the default.
    EXPECT_EQ(loaded.GetString("Dollars", "none"), "none");
    // A float is not converted to an int; the caller gets its own default instead.
    EXPECT_EQ(loaded.GetInt("volume", -1), -1);
    EXPECT_FALSE(loaded.dirty());
}

TEST(FilePrefsStoreTest, NothingIsWrittenUntilSomethingChanges) {
    TempDir dir;
    FilePrefsStore store(dir / "prefs.json");
    // With nothing changed, Save succeeds and does not even create a file.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
    store.SetInt("a", 1);
    store.Save();
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(store.backupPath()));  // no earlier file to keep
    store.SetInt("a", 2);
    store.Save();
    // The backup is one save behind: the second save kept the file holding 1 and wrote 2 to the
    // main one. Opening the backup path as a store of its own is a simple way to read it.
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
        // The first save becomes the backup, with level 4 and the name. The second goes to the
        // main file, with level 5 and the volume, so the values show which of the two was loaded.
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
    // The volume was saved only in the file that is now broken. Its absence shows that the backup
    // was taken as it stands, not mixed with pieces of the main file.
    EXPECT_FALSE(recovered.HasKey("volume"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, path.string() + " is corrupt"))
        << world.log().Dump();
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Error, "moved the broken file to " + path.string() + ".broken-20240305-101507"));
    EXPECT_EQ(dir.Read("prefs.json.broken-20240305-101507"), truncated);
    // The broken file was moved, not copied, so its place is free for the next save.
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
    // Level 4 again, from the backup, which shows that the save after the recovery did not replace
    // it with the broken file.
    EXPECT_EQ(again.GetInt("Level"), 4);
}

TEST(FilePrefsStoreTest, BrokenOrMissingFilesNeverStopTheStore) {
    // The rows also fix what makes a file valid: it needs the format mark and an object of values.
    // The version may be left out, but one that is zero, negative or not a number makes the file
    // broken.
    struct Case {
        const char* name;
        const char* main;    // null: no file
        const char* backup;  // null: no file
        int level;           // -1: the store is empty
        // A broken file costs two errors and a missing one none, so two broken files give 4.
        int errors;
    } cases[] = {
        {"no files", nullptr, nullptr, -1, 0},
        {"both broken", "{\"format\": \"billf", "", -1, 4},
        {"main missing", nullptr,
         R"({"format": "billfold-prefs", "values": {"Level": {"int": 3}}})", 3, 0},
        {"not ours", R"({"Level": 9})", nullptr, -1, 2},
        {"values not an object", R"({"format": "billfold-prefs", "values": [1]})", nullptr, -1, 2},
        {"version not a number", R"({"format": "billfold-prefs", "version": "x", "values": {}})",
         R"({"format": "billfold-prefs", "version": 1, "values": {"Level": {"int": 2}}})", 2, 2},
        {"version zero", R"({"format": "billfold-prefs", "version": 0, "values": {}})", nullptr, -1,
         2},
        {"version negative", R"({"format": "billfold-prefs", "version": -1, "values": {}})",
         nullptr, -1, 2},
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
        // Broken files do not stop later saves, unlike a file from a newer version.
        EXPECT_TRUE(store.writable());
    }
}

// Every other value of the file survives one that cannot be used.
TEST(FilePrefsStoreTest, OneBadValueIsDroppedAloneAndTheRestLoads) {
    struct Case {
        const char* entry;  // the stored "Dollars"
        // The exact text expected in the log. The numbers are picked to be caught before any
        // narrowing: 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits, -2147483649
        // is one below the smallest int, and 18446744073709551615 would turn into -1. A float ends
        // near 3.4e38, far below 1e300.
        const char* fault;
    } cases[] = {
        {R"({"int": "lots"})", R"(expected an int, got string "lots")"},
        {R"({"int": 4294967296})", "int out of range, got number 4294967296"},
        {R"({"int": -2147483649})", "int out of range, got number -2147483649"},
        {R"({"int": 18446744073709551615})", "int out of range, got number 18446744073709551615"},
        {R"({"int": 2.5})", "expected an int, got number 2.5"},
        {R"({"float": 1e300})", "float out of range, got number 1e+300"},
        {R"({"float": "lots"})", R"(expected a float, got string "lots")"},
        {R"({"string": 5})", "expected a string, got number 5"},
        {R"({"bool": true})", R"(unknown value type "bool")"},
        {R"({"int": 1, "string": "1"})", "expected a {type: value} pair, got an object"},
        {R"(1250)", "expected a {type: value} pair, got number 1250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        testing_support::World world;
        engine::Clock::SetFixed(std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + 10h);
        TempDir dir;
        // The bad entry stands between good ones, so a loader that stopped at the fault would lose
        // the values after it.
        const std::string text = std::string(R"({"format": "billfold-prefs", "version": 1, "values": {)") +
                                 R"("Level": {"int": 7}, "Dollars": )" + c.entry +
                                 R"(, "name": {"string": "Ann"}, "volume": {"float": 0.5}}})";
        const auto path = dir.Write("prefs.json", text);
        world.log().Clear();
        FilePrefsStore store(path);
        EXPECT_EQ(store.GetInt("Level"), 7);
        EXPECT_EQ(store.GetString("name"), "Ann");
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        EXPECT_FALSE(store.HasKey("Dollars"));
        EXPECT_EQ(world.log().Count(LogLevel::Warning,
                                    "PlayerPrefs: " + path.string() +
                                        ": dropped the value \"Dollars\": " + c.fault),
                  1)
            << world.log().Dump();
        // One bad value is a warning; errors are for files that cannot be used at all.
        EXPECT_EQ(world.log().Count(LogLevel::Error), 0) << world.log().Dump();
        // The file as found stays on disk twice: in place and as the kept copy.
        EXPECT_EQ(dir.Read("prefs.json"), text);
        EXPECT_EQ(dir.Read("prefs.json.broken-20240305-100000"), text);

        // The next save writes the sound values back, and they load without a word.
        EXPECT_TRUE(store.dirty());
        EXPECT_TRUE(store.Save());
        world.log().Clear();
        FilePrefsStore reloaded(path);
        // The dropped value is gone for good after this save, and the rest is exactly what the
        // store held.
        EXPECT_EQ(reloaded.values(), store.values());
        EXPECT_EQ(world.log().lines().size(), 0u) << world.log().Dump();
    }
}

// A later version of the game may store values differently: this one runs on
// defaults, says so once, and leaves the file and its backup untouched.
TEST(FilePrefsStoreTest, ANewerVersionFileIsRefusedAndNeverOverwritten) {
    const std::string newer =
        R"({"format": "billfold-prefs", "version": 99, "values": {"Level": {"int": 40}}})";
    const std::string older =
        R"({"format": "billfold-prefs", "version": 1, "values": {"Level": {"int": 3}}})";
    struct Case {
        const char* name;
        // Says where the newer file lies. As a backup it has no main file beside it, so the store
        // comes across it while looking for a replacement.
        bool newerIsBackup;
    } cases[] = {{"main file newer", false}, {"backup newer, no main file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir / "prefs.json";
        const auto newerFile = dir.Write(c.newerIsBackup ? "prefs.json.bak" : "prefs.json", newer);
        // An older backup that would load well is placed next to the newer main file, to show that
        // the store does not fall back to it.
        if (!c.newerIsBackup) dir.Write("prefs.json.bak", older);
        {
            // This World ends before the files are read again, so the save made at shutdown has
            // had its chance to do damage.
            testing_support::World world;
            auto store = FilePrefsStore::Open(path);
            // Makes this the store behind PlayerPrefs, which brings it under the engine's save at
            // shutdown.
            engine::PlayerPrefs::Use(store);
            EXPECT_FALSE(store->writable());
            // Empty even where the older backup holds level 3: going back to old progress is
            // refused as well.
            EXPECT_TRUE(store->values().empty());
            EXPECT_EQ(world.log().Count(LogLevel::Error,
                                        "PlayerPrefs: " + newerFile.string() +
                                            " was written by a newer version of the game (format "
                                            "99, this one knows 1); running on defaults and never "
                                            "saving over it"),
                      1)
                << world.log().Dump();
            // The change gives Save something to write; otherwise its refusal could not be told
            // from having nothing to do.
            engine::PlayerPrefs::SetInt("Level", 1);
            world.log().Clear();
            EXPECT_FALSE(store->Save());
            EXPECT_EQ(world.log().lines().size(), 0u) << world.log().Dump();  // said once, at load
            // The engine's shutdown save is refused the same way.
        }
        EXPECT_EQ(dir.Read(newerFile.filename()), newer);
        if (c.newerIsBackup) {
            EXPECT_FALSE(std::filesystem::exists(path));
        } else {
            EXPECT_EQ(dir.Read("prefs.json.bak"), older);
        }
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
            ++files;
        // Counting the files also rules out a temporary file or a broken copy left in the folder.
        EXPECT_EQ(files, c.newerIsBackup ? 1u : 2u);
    }
}

// Something this program cannot read stands where the file should be: a clear
// error, the thing left as it is, the backup used, and no save replaces it.
TEST(FilePrefsStoreTest, AnUnreadablePathIsAClearErrorAndLeftAsItIs) {
    struct Case {
        const char* name;
        // Puts the obstacle in place of the file. The symlink points at its own name, so opening
        // it goes round in circles until the system gives up.
        void (*make)(const std::filesystem::path&);
        const char* error;
    } cases[] = {
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         " is a directory, not a file"},
        {"a symlink loop",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); },
         " cannot be read (Too many levels of symbolic links)"},
        {"no permission",
         [](const std::filesystem::path& p) {
             std::ofstream(p) << R"({"format": "billfold-prefs", "values": {}})";
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         " cannot be read (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root user can read a file without any permissions, so the error this row expects
        // would not appear.
        if (std::string_view(c.name) == "no permission" && ::geteuid() == 0) continue;  // root reads anything
        TempDir dir;
        const auto path = dir / "prefs.json";
        c.make(path);
        dir.Write("prefs.json.bak",
                  R"({"format": "billfold-prefs", "version": 1, "values": {"Level": {"int": 3}}})");
        // Looks at the entry itself without following it, which is what makes the check work for
        // the symlink loop.
        const auto typeBefore = std::filesystem::symlink_status(path).type();
        LogCapture capture;
        {
            FilePrefsStore store(path);
            EXPECT_EQ(store.GetInt("Level"), 3);
            // The values come from the backup, yet the store refuses to save, because a save would
            // replace the thing at the path.
            EXPECT_FALSE(store.writable());
            EXPECT_EQ(capture.Count(LogLevel::Error,
                                    "PlayerPrefs: " + path.string() + c.error +
                                        "; leaving it as it is and not saving over it, trying the "
                                        "backup"),
                      1)
                << capture.Dump();
            store.SetInt("Level", 4);
            EXPECT_FALSE(store.Save());
        }
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), typeBefore);
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
            ++files;
        // The two are the obstacle and the backup.
        EXPECT_EQ(files, 2u) << "nothing moved aside or written";
    }
}

TEST(FilePrefsStoreTest, ASaveThatCannotWriteIsLoggedAndKeepsTheValues) {
    TempDir dir;
    // A plain file stands where the folder should be, so creating the folder fails for any user,
    // root included.
    dir.Write("blocker", "a file where a folder should be");
    FilePrefsStore store(dir / "blocker/prefs.json");
    store.SetInt("a", 1);
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PlayerPrefs: cannot create"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "keeping the progress in memory"));
    // The failed save must leave the store dirty, or a later Save would skip the write and the
    // progress would be lost on exit.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("a"), 1);
    // Every level end saves: still one line, and nothing of the progress lost.
    for (int i = 2; i <= 5; ++i) {
        store.SetInt("a", i);
        EXPECT_FALSE(store.Save());
    }
    // Five failed saves give one error in all, so both texts checked above belong to that single
    // line.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << capture.Dump();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << capture.Dump();
    EXPECT_EQ(store.GetInt("a"), 5);
    // Once the folder can be written again the progress reaches the disk.
    std::filesystem::remove(dir / "blocker");
    // The same store succeeds once the obstacle is gone, and it writes the last value set while
    // saving was impossible.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilePrefsStore(dir / "blocker/prefs.json").GetInt("a"), 5);
}

// A child process saves in a loop and is killed at a random moment, many
// times: prefs.json must always parse and hold one consistent save.
TEST(FilePrefsStoreTest, KillingASaveAtAnyMomentNeverLeavesAnUnparseableFile) {
    TempDir dir;
    const auto path = dir / "prefs.json";
    // The fixed seed repeats the sequence of pauses, though the moment a child is really hit still
    // depends on the system.
    std::mt19937 rng(12345);
    // In microseconds, so a child saves on for up to 10 milliseconds before it is killed.
    std::uniform_int_distribution<int> pause(0, 10000);
    // The counter found on disk after the previous round; each new child carries on from it.
    int last = 0;
    for (int round = 0; round < 60; ++round) {
        int ready[2];
        // Through the pipe the child tells the parent that its first save is done, so no round
        // ends without one.
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            FilePrefsStore store(path);
            // Continues from the stored counter. If the last round left 120, this child starts at
            // 121.
            for (int i = store.GetInt("counter") + 1;; ++i) {
                store.SetInt("counter", i);
                // Length and letter both follow from the counter: counter 10 gives 500 + 1 * 4000
                // = 4500 bytes. The size changes from save to save, so a file mixing two saves
                // would show up in the checks below.
                store.SetString(
                    "payload",
                    std::string(static_cast<std::size_t>(500 + (i % 9) * 4000), 'a' + i % 26));
                store.SetString("check", std::to_string(i));
                // Leaves without running the test program's own exit code in the child. The parent
                // then sees a normal exit, not a kill, and the round fails.
                if (!store.Save()) _exit(3);
                if (ready[1] >= 0) {
                    // One save is through: from here on, any moment is fair game.
                    (void)!write(ready[1], "s", 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        // The parent must close its copy of the writing end. Otherwise the read below would wait
        // for ever if the child died before its first save, instead of returning 0.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child died before its first save";
        close(ready[0]);
        usleep(static_cast<useconds_t>(pause(rng)));
        // This signal cannot be caught, so the child gets no chance to finish or tidy up a save.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing changes the files while they are
        // checked, and collects its exit status.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;

        for (const auto& file : {path, std::filesystem::path(path.string() + ".bak")}) {
            // The backup, for one, does not exist until a second save has been made.
            if (!std::filesystem::exists(file)) continue;
            engine::PrefsStore::Map values;
            std::string error;
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            // Decodes the bytes directly, because opening a store would quietly turn to the backup
            // and hide a broken main file.
            ASSERT_TRUE(FilePrefsStore::Decode(text, values, error))
                << file << " round " << round << ": " << error;
            // The three values were set together, so the check text and the payload length must
            // both match the counter; a mismatch would mean parts of different saves.
            const int counter = std::get<int>(values.at("counter"));
            EXPECT_EQ(std::get<std::string>(values.at("check")), std::to_string(counter));
            EXPECT_EQ(std::get<std::string>(values.at("payload")).size(),
                      500u + static_cast<unsigned>(counter % 9) * 4000u);
        }
        LogCapture capture;
        // Now the path a real start takes: the store must open without an error.
        FilePrefsStore reopened(path);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << capture.Dump();
        const int counter = reopened.GetInt("counter");
        EXPECT_GT(counter, last);  // each child got saves through; none was lost or rolled back
        last = counter;
    }
}

TEST(FilePrefsStoreTest, PathFromTheCommandLineElseTheXdgDataFolder) {
    // Copies the value, because the pointer from getenv may stop being valid once the variable is
    // changed. The optional keeps an unset variable apart from an empty one.
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto xdg = keep("XDG_DATA_HOME");
    const auto home = keep("HOME");
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data/ann", 1);
    // A path given on the command line wins even though both variables are set.
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::string("/tmp/p.json")), "/tmp/p.json");
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::nullopt), "/data/ann/billfold/prefs.json");
    setenv("XDG_DATA_HOME", "relative/path", 1);  // invalid by the XDG rules
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::nullopt),
              "/home/ann/.local/share/billfold/prefs.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FilePrefsStore::ResolvePath(std::nullopt),
              "/home/ann/.local/share/billfold/prefs.json");
    // The variable was removed above, so it needs setting again only if it had a value before.
    // HOME still holds the test's value and has to be either restored or removed.
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home)
        setenv("HOME", home->c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
