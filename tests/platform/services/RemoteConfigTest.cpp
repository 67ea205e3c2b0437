/*
 * Checks how remote values are converted on request and how a file of them is followed while the
 * program runs. The first tests fill a table by hand and read each value as int, float and string,
 * where an unsuitable value gives the caller's default. The file tests rewrite one JSON file in a
 * private folder and read through the same config object after each change. They depend on each
 * write getting a new modification time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/services/FileRemoteConfig.h"
#include "platform/services/RemoteConfigTable.h"
#include "support/World.h"

namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

// How each kind of request reads each shape of value; the default is 7 / 7.5 / "dflt".
TEST(RemoteValues, RequestsReadValuesByTheirShape) {
    struct Case {
        const char* json;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // A default in a column means the value was refused for that type. 2.5 has a fraction, so it
    // is no int, while 4.0 is whole and reads as 4. Text must be a number from its first character
    // to its last, so "42" converts and " 5" does not. 3000000000 is above the int limit of
    // 2147483647 but fits a float, and 1e40 is too large even for a float.
    const Case cases[] = {
        {"12", 12, 12.0f, "12"},
        {"-3", -3, -3.0f, "-3"},
        {"2.5", 7, 2.5f, "2.5"},
        {"4.0", 4, 4.0f, "4"},
        {"true", 1, 7.5f, "dflt"},
        {"\"42\"", 42, 42.0f, "42"},
        {"\"1,2,3\"", 7, 7.5f, "1,2,3"},
        {"\" 5\"", 7, 7.5f, " 5"},
        {"3000000000", 7, 3e9f, "3000000000"},
        {"18446744073709551615", 7, 1.8446744e19f, "18446744073709551615"},
        {"-9223372036854775808", 7, -9.223372e18f, "-9223372036854775808"},
        {"1e40", 7, 7.5f, "1e+40"},
        {"[1]", 7, 7.5f, "dflt"},
        {"null", 7, 7.5f, "dflt"},
    };
    testing_support::World world;
    for (const Case& c : cases) {
        engine::RemoteConfigTable table;
        table.Set("k", nlohmann::json::parse(c.json));
        EXPECT_EQ(table.GetInt("k", 7), c.asInt) << c.json;
        EXPECT_FLOAT_EQ(table.GetFloat("k", 7.5f), c.asFloat) << c.json;
        EXPECT_EQ(table.GetString("k", "dflt"), c.asString) << c.json;
        EXPECT_EQ(table.GetInt("absent", 9), 9);
    }
}

TEST(RemoteValues, WrongShapeWarnsOnceNamingTheKey) {
    testing_support::World world;
    engine::RemoteConfigTable table;
    table.Set("ads_on", "yes");
    EXPECT_EQ(table.GetInt("ads_on", 1), 1);
    EXPECT_EQ(table.GetInt("ads_on", 1), 1);
    // Two reads of the same bad value leave one warning. Storing another value under the key
    // allows one more, which makes 2 below.
    EXPECT_EQ(world.log().CountContaining(LogLevel::Warning, "\"ads_on\""), 1);
    // A new value is judged afresh.
    table.Set("ads_on", "maybe");
    EXPECT_EQ(table.GetInt("ads_on", 0), 0);
    EXPECT_EQ(world.log().CountContaining(LogLevel::Warning, "\"ads_on\""), 2);
}

class FileRemoteConfigTest : public ::testing::Test {
protected:
    // The process id and the test name together give each test its own folder, even when tests run
    // in parallel processes.
    FileRemoteConfigTest() {
        dir_ = fs::temp_directory_path() / ("billfold-remote-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~FileRemoteConfigTest() override { fs::remove_all(dir_); }

    // Writes the file with a new modification time, as an editor saving it would.
    void Write(const std::string& text) {
        // The stream is a temporary, so the file is closed before its time is set; closing it
        // later could overwrite that time. The offset grows with each save (1 s, then 2 s), so two
        // quick writes still get different times.
        std::ofstream(file()) << text;
        fs::last_write_time(file(), fs::file_time_type::clock::now() + std::chrono::seconds(++saves_));
    }
    fs::path file() const { return dir_ / "remote.json"; }

    testing_support::World world_;
    fs::path dir_;
    int saves_ = 0;
};

TEST_F(FileRemoteConfigTest, EditsWhileRunningAreSeenAtTheNextRead) {
    // Built before the file exists, which must leave it usable and able to pick the file up later.
    engine::FileRemoteConfig config(file());
    EXPECT_EQ(config.GetInt("repeat_level", 2), 2) << "no file: defaults";

    Write(R"({"repeat_level": 5, "level_order": "3,1,2"})");
    EXPECT_EQ(config.GetInt("repeat_level", 2), 5);
    EXPECT_EQ(config.GetString("level_order", "1"), "3,1,2");

    Write(R"({"repeat_level": 6})");
    EXPECT_EQ(config.GetInt("repeat_level", 2), 6);
    EXPECT_EQ(config.GetString("level_order", "1"), "1") << "a key removed from the file is its default again";

    fs::remove(file());
    // Removing the file drops its values, unlike a broken file, which keeps the earlier ones.
    EXPECT_EQ(config.GetInt("repeat_level", 2), 2);
}

TEST_F(FileRemoteConfigTest, BrokenFileKeepsTheValuesReadBefore) {
    Write(R"({"repeat_level": 5})");
    engine::FileRemoteConfig config(file());
    EXPECT_EQ(config.GetInt("repeat_level", 2), 5);

    // Cut off in the middle, like a file caught half saved. The 5 read before stays in force.
    Write(R"({"repeat_level": )");
    EXPECT_EQ(config.GetInt("repeat_level", 2), 5);
    EXPECT_EQ(world_.log().CountContaining(LogLevel::Warning, "not a JSON object"), 1);
    EXPECT_EQ(config.GetInt("repeat_level", 2), 5);
    EXPECT_EQ(world_.log().CountContaining(LogLevel::Warning, "not a JSON object"), 1) << "warned once per change";

    // Valid JSON but an array rather than an object, so it is treated like a broken file. The next
    // good write replaces the kept 5 with 8.
    Write(R"([1, 2])");
    EXPECT_EQ(config.GetInt("repeat_level", 2), 5);
    Write(R"({"repeat_level": 8})");
    EXPECT_EQ(config.GetInt("repeat_level", 2), 8);
}

}  // namespace
