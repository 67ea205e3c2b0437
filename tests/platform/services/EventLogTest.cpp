#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/JsonLinesEventLog.h"
#include "support/World.h"

namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class EventLogTest : public ::testing::Test {
protected:
    EventLogTest() {
        dir_ = fs::temp_directory_path() / ("billfold-eventlog-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    ~EventLogTest() override { fs::remove_all(dir_); }

    testing_support::World world_;
    fs::path dir_;
};

TEST_F(EventLogTest, AppendsOneParsableLinePerEventAcrossRuns) {
    const fs::path file = dir_ / "nested" / "events.jsonl";
    world_.StepSeconds(1.0f);
    {
        engine::JsonLinesEventLog log(file);
        engine::EventRecord r = engine::EventRecord::Now("analytics", "sell_rw");
        r.level = 6;
        r.params["b"] = "x";
        r.params["a"] = 1;
        log.Write(r);
        log.Write(engine::EventRecord::Now("social", "init"));
        EXPECT_EQ(log.written(), 2);
    }
    engine::JsonLinesEventLog again(file);
    again.Write(engine::EventRecord::Now("attribution", "event"));

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["name"], "sell_rw");
    EXPECT_EQ(lines[0]["level"], 6);
    EXPECT_NEAR(lines[0]["time"].get<double>(), 1.0, 0.02);
    EXPECT_EQ(lines[0]["params"]["a"], 1);
    EXPECT_EQ(lines[0]["params"]["b"], "x");
    // Parameters keep the order they were given in.
    std::ifstream raw(file);
    std::string first;
    std::getline(raw, first);
    EXPECT_LT(first.find("\"b\""), first.find("\"a\""));
    EXPECT_FALSE(lines[1].contains("level"));
    EXPECT_EQ(lines[2]["service"], "attribution");
}

TEST_F(EventLogTest, UnwritableFileIsReportedOnceAndEventsAreDropped) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    engine::JsonLinesEventLog log(dir_ / "blocker" / "events.jsonl");
    log.Write(engine::EventRecord::Now("analytics", "a"));
    log.Write(engine::EventRecord::Now("analytics", "b"));
    EXPECT_EQ(log.written(), 0);
    EXPECT_EQ(log.dropped(), 2);
    EXPECT_EQ(world_.log().CountContaining(LogLevel::Error, "event log"), 1);
}

TEST_F(EventLogTest, InvalidUtf8IsReplacedNotLost) {
    engine::JsonLinesEventLog log(dir_ / "events.jsonl");
    engine::EventRecord r = engine::EventRecord::Now("crash_reporting", "ad_impression");
    r.params["ad_source"] = std::string("net\xff");
    log.Write(r);
    const auto lines = ReadLines(dir_ / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "ad_impression");
}

}  // namespace
