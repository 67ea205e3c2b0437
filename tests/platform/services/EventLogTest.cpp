/*
 * Checks an event log that appends one JSON object per line and must survive bad paths, bad text,
 * size limits and being killed in mid-write. Each test works in its own temporary folder, writes
 * records through a log, then reads the file back. Some read it strictly, so that one broken line
 * fails the test, and others use the log's own Read, which skips and counts broken lines. A second
 * log on the same file stands for the next run of the program.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/JsonLinesEventLog.h"
#include "support/World.h"

namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

// parse throws on a malformed line, so a test using this helper also proves that every line is
// whole.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class EventLogTest : public ::testing::Test {
protected:
    EventLogTest() {
        // The process id and test name keep parallel test runs apart. The folder is removed but
        // not created: tests that need it beforehand make it themselves, and elsewhere the log has
        // to.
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
    // One second of engine time passes first, so the record's time can be checked against 1.0
    // instead of a zero that might just be unset.
    world_.StepSeconds(1.0f);
    {
        // The scope ends this log before another opens the same file, and the second must append,
        // not truncate.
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
    // The raw text is compared because nlohmann::json sorts object keys when parsing, which would
    // hide the order.
    std::string first;
    std::getline(raw, first);
    EXPECT_LT(first.find("\"b\""), first.find("\"a\""));
    // No level was set on this record, so the key is left out altogether.
    EXPECT_FALSE(lines[1].contains("level"));
    EXPECT_EQ(lines[2]["service"], "attribution");
}

TEST_F(EventLogTest, UnwritableFileIsReportedOnceAndEventsAreDropped) {
    fs::create_directories(dir_);
    // A regular file in the folder's place makes opening the log fail whatever rights the test
    // runs with, unlike permission bits, which root ignores.
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    engine::JsonLinesEventLog log(dir_ / "blocker" / "events.jsonl");
    log.Write(engine::EventRecord::Now("analytics", "a"));
    log.Write(engine::EventRecord::Now("analytics", "b"));
    EXPECT_EQ(log.written(), 0);
    EXPECT_EQ(log.dropped(), 2);
    // Both events count as dropped, but the failure is logged once so that a lasting fault does
    // not flood the log.
    EXPECT_EQ(world_.log().CountContaining(LogLevel::Error, "event log"), 1);
}

TEST_F(EventLogTest, InvalidUtf8IsReplacedNotLost) {
    engine::JsonLinesEventLog log(dir_ / "events.jsonl");
    engine::EventRecord r = engine::EventRecord::Now("crash_reporting", "ad_impression");
    // The byte 0xff cannot occur in valid UTF-8, and nlohmann's dump throws on it by default, so
    // the writer has to replace it for the line to be written at all.
    r.params["ad_source"] = std::string("net\xff");
    log.Write(r);
    const auto lines = ReadLines(dir_ / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "ad_impression");
}

// A run killed mid-line leaves a cut last line: readers skip it, and the
// next run ends it first so its own lines stay whole.
TEST_F(EventLogTest, ACutLastLineIsSkippedAndTheNextRunAppendsWholeLines) {
    fs::create_directories(dir_);
    const fs::path file = dir_ / "events.jsonl";
    // The temporary stream closes at the end of this statement, so the text is on file before
    // Read. The second record has no closing brace and no newline.
    std::ofstream(file, std::ios::binary) << R"({"service":"analytics","name":"a"})" << '\n'
                                          << R"({"service":"analytics","na)";
    int skipped = 0;
    EXPECT_EQ(engine::JsonLinesEventLog::Read(file, &skipped).size(), 1u);
    EXPECT_EQ(skipped, 1);
    {
        engine::JsonLinesEventLog log(file);
        log.Write(engine::EventRecord::Now("social", "init"));
        log.Write(engine::EventRecord::Now("social", "login"));
    }
    const auto events = engine::JsonLinesEventLog::Read(file, &skipped);
    ASSERT_EQ(events.size(), 3u);
    // Still 1, not 2: Read sets the count anew on each call, and the old fragment stays as its own
    // line between a and init.
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(events[0]["name"], "a");
    EXPECT_EQ(events[1]["name"], "init");
    EXPECT_EQ(events[2]["name"], "login");
}

TEST_F(EventLogTest, PastItsSizeLimitTheFileMovesToDotOneAndANewOneStarts) {
    const fs::path file = dir_ / "events.jsonl";
    constexpr std::uintmax_t kLimit = 600;
    engine::JsonLinesEventLog log(file, kLimit);
    for (int i = 0; i < 40; ++i) {
        engine::EventRecord r = engine::EventRecord::Now("analytics", "level_" + std::to_string(i));
        log.Write(r);
        // Checked after each write, so the move must happen before a record that would pass the
        // limit, not after it.
        EXPECT_LE(fs::file_size(file), kLimit) << i;
    }
    EXPECT_EQ(log.written(), 40);
    ASSERT_TRUE(fs::exists(log.previousPath()));
    EXPECT_LE(fs::file_size(log.previousPath()), kLimit);
    // Only one older file is kept; a later move replaces it.
    EXPECT_FALSE(fs::exists(dir_ / "events.jsonl.2"));
    // The two files hold the latest events in order, none of them cut.
    int skipped = 0;
    auto events = engine::JsonLinesEventLog::Read(log.previousPath(), &skipped);
    EXPECT_EQ(skipped, 0);
    const auto current = engine::JsonLinesEventLog::Read(file, &skipped);
    EXPECT_EQ(skipped, 0);
    events.insert(events.end(), current.begin(), current.end());
    ASSERT_GE(events.size(), 2u);
    // The survivors must be the newest events without gaps. If 13 are left, the first has to be
    // level_27 and the last level_39.
    const int first = 40 - static_cast<int>(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["name"], "level_" + std::to_string(first + static_cast<int>(i)));
    }
}

// Children append large events and are killed at random moments: every line
// but the last one written parses, and the next writer keeps all lines whole.
TEST_F(EventLogTest, KillingAWriterCutsAtMostItsLastLine) {
    fs::create_directories(dir_);
    const fs::path file = dir_ / "events.jsonl";
    // The fixed seed repeats the same pauses, though the exact moment of each kill still depends
    // on scheduling.
    std::mt19937 rng(2417);
    std::uniform_int_distribution<int> pause(0, 3000);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::JsonLinesEventLog log(file, 64u * 1024u * 1024u);
            // The child has no way out of this loop, so it cannot fall through into the rest of
            // the test; the parent's signal ends it.
            for (int i = 0;; ++i) {
                engine::EventRecord r = engine::EventRecord::Now("analytics", "bulk");
                // Payloads run from 20,000 to 200,000 characters, which makes it likelier that a
                // kill lands in the middle of a line.
                r.params["payload"] = std::string(static_cast<std::size_t>(20000 + (i % 7) * 30000), 'x');
                log.Write(r);
            }
        }
        usleep(static_cast<useconds_t>(2000 + pause(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child ensures it has stopped writing before the file is read. The status
        // then confirms that the signal ended it and not a failure of its own.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Each kill so far may have cut the line it was writing, and no other:
        // a cut line is ended by the next writer and stays as it was.
        std::ifstream in(file, std::ios::binary);
        int cut = 0;
        for (std::string line; std::getline(in, line);) {
            // accept tests the syntax without throwing, so cut lines can be counted.
            if (!nlohmann::json::accept(line)) {
                ++cut;
                EXPECT_EQ(line.rfind('{', 0), 0u) << "round " << round << ": a cut line starts as a record";
            }
        }
        // Rounds count from 0, so round + 1 kills have happened by now, each allowed one cut line.
        EXPECT_LE(cut, round + 1) << "round " << round;
    }
    int skipped = 0;
    const auto events = engine::JsonLinesEventLog::Read(file, &skipped);
    // Guards against a pass on a file to which no child managed to write a whole record.
    EXPECT_GT(events.size(), 0u);
    EXPECT_LE(skipped, 20);
}

}  // namespace
