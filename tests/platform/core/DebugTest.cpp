/*
 * Checks the static logging functions by registering sinks and comparing what they receive. A line
 * that passes the level filter goes to the registered sinks and, while it is switched on, to the
 * console. Sinks, minimum level and console switch are shared by the whole process, so the fixture
 * puts them back after each test. The later tests use sinks that change the list, log, throw or
 * are removed while other threads log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/LogFilter.h"

namespace engine {
namespace {

struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
};

// Collects lines through a sink; the console is silenced while the test runs.
class DebugTest : public testing::Test {
protected:
    void SetUp() override {
        console_ = Debug::ConsoleEnabled();
        Debug::SetConsoleEnabled(false);
        // The message arrives as a view, so its text is copied to outlast the call.
        id_ = Debug::AddSink([this](LogLevel l, std::string_view m) { lines_.push_back({l, std::string(m)}); });
    }
    void TearDown() override {
        // The minimum level is global: left raised by one test, it would swallow the Info lines of
        // the next.
        LogFilter::SetMinimumLevel(LogLevel::Info);
        // The sink captures this, so it must be unregistered before the fixture is destroyed.
        Debug::RemoveSink(id_);
        Debug::SetConsoleEnabled(console_);
    }
    bool console_ = true;
    int id_ = 0;
    std::vector<Line> lines_;
};

TEST_F(DebugTest, DeliversLevelsAndFormattedText) {
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogFormat("level {} of {}", 3, "Main");
    Debug::LogWarningFormat("{:.2f}", 1.5);
    Debug::LogErrorFormat("missing '{}'", std::string("key"));
    const std::vector<Line> expected = {
        {LogLevel::Info, "plain"},          {LogLevel::Warning, "careful"},
        {LogLevel::Error, "broken"},        {LogLevel::Info, "level 3 of Main"},
        {LogLevel::Warning, "1.50"},        {LogLevel::Error, "missing 'key'"},
    };
    EXPECT_EQ(lines_, expected);
}

TEST_F(DebugTest, LinesBelowTheMinimumLevelReachNoSinkAndReportThemselvesOff) {
    EXPECT_TRUE(LogFilter::IsEnabled(LogLevel::Info)) << "everything is on by default";
    LogFilter::SetMinimumLevel(LogLevel::Warning);
    EXPECT_FALSE(LogFilter::IsEnabled(LogLevel::Info));
    EXPECT_TRUE(LogFilter::IsEnabled(LogLevel::Warning));
    Debug::Log("per-frame detail");
    Debug::LogWarning("kept");
    LogFilter::SetMinimumLevel(LogLevel::Error);
    Debug::LogWarning("dropped");
    Debug::LogError("still kept");
    LogFilter::SetMinimumLevel(LogLevel::Info);
    Debug::Log("back on");
    // Of the five lines logged, the two below the minimum of their moment are gone for good:
    // lowering it later does not bring them back.
    EXPECT_EQ(lines_, (std::vector<Line>{{LogLevel::Warning, "kept"}, {LogLevel::Error, "still kept"}, {LogLevel::Info, "back on"}}));
}

TEST_F(DebugTest, RemovedSinksStopAndSinksMayChangeTheListWhileCalled) {
    std::vector<std::string> other;
    const int otherId = Debug::AddSink([&](LogLevel, std::string_view m) { other.emplace_back(m); });
    Debug::Log("both");
    Debug::RemoveSink(otherId);
    Debug::RemoveSink(otherId);  // twice is harmless
    Debug::RemoveSink(12345);
    Debug::Log("first only");
    EXPECT_EQ(other, std::vector<std::string>{"both"});
    ASSERT_EQ(lines_.size(), 2u);

    // A sink that removes itself and adds another; a sink added during a line gets the next one.
    std::vector<std::string> late;
    int lateId = 0;
    int selfId = 0;
    int selfCalls = 0;
    // selfId is captured by reference because its value exists only once AddSink returns. The sink
    // still uses its captures after removing itself, so the callable has to stay alive until the
    // call ends.
    selfId = Debug::AddSink([&](LogLevel, std::string_view) {
        ++selfCalls;
        Debug::RemoveSink(selfId);
        lateId = Debug::AddSink([&](LogLevel, std::string_view m) { late.emplace_back(m); });
    });
    Debug::Log("one");
    Debug::Log("two");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(late, std::vector<std::string>{"two"});
    Debug::RemoveSink(lateId);
}

TEST_F(DebugTest, LoggingInsideASinkDoesNotRecurse) {
    int calls = 0;
    const int id = Debug::AddSink([&](LogLevel, std::string_view m) {
        ++calls;
        // If this nested line were delivered, the sink would call itself without end. It is
        // dropped, so the fixture's sink sees no echo either.
        Debug::LogWarning(std::string("echo of ") + std::string(m));
    });
    Debug::Log("hello");
    Debug::RemoveSink(id);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lines_, (std::vector<Line>{{LogLevel::Info, "hello"}}));
}

TEST_F(DebugTest, ThrowingSinkDoesNotReachTheCaller) {
    // Registered before the second sink, so the line reaching that one shows that delivery goes on
    // past the exception.
    const int id = Debug::AddSink([](LogLevel, std::string_view) { throw std::runtime_error("sink down"); });
    std::vector<std::string> after;
    const int afterId = Debug::AddSink([&](LogLevel, std::string_view m) { after.emplace_back(m); });
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Debug::Log("still here"));
    // The report of the failure reaches stderr even though SetUp turned the console off.
    const std::string err = testing::internal::GetCapturedStderr();
    Debug::RemoveSink(id);
    Debug::RemoveSink(afterId);
    EXPECT_EQ(after, std::vector<std::string>{"still here"});
    EXPECT_NE(err.find("[error] log sink threw: sink down"), std::string::npos) << err;
}

TEST_F(DebugTest, ConsoleWritesInfoToStdoutAndProblemsToStderr) {
    Debug::SetConsoleEnabled(true);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Debug::Log("to out");
    Debug::LogWarning("to err");
    Debug::LogError("also err");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    Debug::SetConsoleEnabled(false);
    EXPECT_EQ(out, "to out\n");
    EXPECT_EQ(err, "[warning] to err\n[error] also err\n");
    EXPECT_FALSE(Debug::ConsoleEnabled());

    testing::internal::CaptureStdout();
    Debug::Log("silent");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(lines_.size(), 4u);  // sinks still get lines with the console off
}

TEST_F(DebugTest, ConcurrentLoggingLosesNothing) {
    // The fixture's sink has no lock of its own: delivery is serialised by Debug.
    constexpr int kThreads = 8;
    constexpr int kLines = 2000;
    // Holds the workers back until all of them exist, so that their logging overlaps.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &go] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kLines; ++i) Debug::LogFormat("t{} line {}", t, i);
        });
    }
    // Sinks come and go while the workers log.
    go = true;
    for (int i = 0; i < 200; ++i) {
        // Each round has its own flag, which the sink reads through a reference. RemoveSink must
        // therefore not return while a call to the sink is still running, or the sink could find
        // the flag set or outlive it.
        std::atomic<bool> removed{false};
        const int id = Debug::AddSink([&removed](LogLevel, std::string_view) {
            EXPECT_FALSE(removed.load()) << "sink called after RemoveSink returned";
        });
        std::this_thread::yield();
        Debug::RemoveSink(id);
        removed = true;
    }
    // lines_ has no lock, so it may be read only once the workers have finished.
    for (auto& th : threads) th.join();

    ASSERT_EQ(lines_.size(), static_cast<std::size_t>(kThreads * kLines));
    // Per thread, every line arrives once and in order, and none is torn.
    std::vector<int> next(kThreads, 0);
    for (const Line& l : lines_) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(l.text.c_str(), "t%d line %d", &t, &i), 2) << l.text;
        // Both bounds are asserted rather than expected, because t is used as an index below.
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, next[static_cast<std::size_t>(t)]);
        next[static_cast<std::size_t>(t)] = i + 1;
    }
    for (int n : next) EXPECT_EQ(n, kLines);
}

}  // namespace
}  // namespace engine
