/*
 * Checks a wall clock that can be fixed, moved by hand or left to follow the system. The clock's
 * setting belongs to the running engine, so each test creates a World and a new one starts afresh.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/clock/Clock.h"
#include "support/World.h"

namespace {

using engine::Clock;
using testing_support::World;
using namespace std::chrono;
using namespace std::chrono_literals;

TEST(ClockTest, AFixedClockGivesUtcAndLocalTimeAndMovesOnlyWhenTold) {
    World world;
    // Half past eleven in the evening UTC is half past one on 6 March with the two hour offset, so
    // the local date differs from the UTC one.
    const sys_seconds utc = sys_days{year{2024} / March / 5} + 23h + 30min;
    Clock::SetFixed(utc, 2h);
    EXPECT_EQ(Clock::UtcNow(), utc);
    world.Step(120);
    EXPECT_EQ(Clock::UtcNow(), utc);  // frames do not move the wall clock
    EXPECT_EQ(Clock::LocalNow().time_since_epoch(), (utc + 2h).time_since_epoch());
    EXPECT_EQ(Clock::LocalToday(), local_days{year{2024} / March / 6});  // already tomorrow locally
    // The daily-return count: whole days since 2 February 2020, local time.
    EXPECT_EQ((Clock::LocalToday() - local_days{year{2020} / February / 2}).count(), 1494);

    Clock::Advance(hours(24 * 30));
    EXPECT_EQ(Clock::LocalToday(), local_days{year{2024} / April / 5});
    EXPECT_EQ(Clock::UtcNow(), utc + hours(24 * 30));
}

TEST(ClockTest, TheSystemClockByDefaultAndAgainAfterAFixedOne) {
    auto near = [](system_clock::time_point a, system_clock::time_point b) {
        return a - b < 5s && b - a < 5s;
    };
    EXPECT_TRUE(near(Clock::UtcNow(), system_clock::now()));  // no engine running
    {
        // The inner block ends this World while its clock is still fixed, so the next one can show
        // that nothing carries over.
        World world;
        Clock::SetFixed(sys_days{year{2001} / 1 / 1});
    }
    World world;  // a new engine starts on the system clock
    EXPECT_TRUE(near(Clock::UtcNow(), system_clock::now()));
    Clock::Advance(48h);
    EXPECT_TRUE(near(Clock::UtcNow(), system_clock::now() + 48h));
    Clock::SetFixed(sys_days{year{2001} / 1 / 1});
    // Going back to the system clock drops the 48 hours added above as well as the fixed time.
    Clock::UseSystemClock();
    EXPECT_TRUE(near(Clock::UtcNow(), system_clock::now()));
}

}  // namespace
