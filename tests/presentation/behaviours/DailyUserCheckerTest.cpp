/*
 * Tests a checker that counts consecutive days of use, driven by a fixed clock instead of real
 * time. Each launch creates a new checker, which compares today's day number with the one kept in
 * the preferences and updates the streak. That state passes from one checker to the next through
 * the preferences, not through the objects. Tests therefore set or advance the clock before
 * launching.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/clock/ClockService.h"
#include "platform/prefs/PlayerPrefs.h"
#include "presentation/behaviours/DailyUserChecker.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::Utility::DailyUserChecker;
using engine::PlayerPrefs;
using testing_support::World;
using namespace std::chrono;

class DailyUserCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 10:00 local on 1 March 2024, two hours ahead of UTC.
        clock().SetFixed(sys_days{year{2024} / March / day{1}} + hours{8}, hours{2});
    }
    engine::ClockService& clock() { return world.engine().System<engine::ClockService>(); }
    // One launch: the checker looks at the calendar on creation.
    DailyUserChecker* Launch() {
        return world.Build([&] { return world.CreateWith<DailyUserChecker>(); });
    }

    World world;
};

// The steps build on each other: each advances the same clock and reads what the previous launch
// stored, so they can't be reordered. The local days run 1, 1, 2, 3, 5, 6 and back to 3 March.
TEST_F(DailyUserCheckerTest, CountsDaysInARowAndStartsOverAfterAMissedDay) {
    struct Step {
        hours advance;
        int repeatingDays;
        bool newDay;
    };
    const Step steps[] = {
        {hours{0}, 1, true},                           // first launch ever
        {hours{3}, 1, false},                          // same day
        {hours{24}, 2, true},                          // next day
        {hours{24}, 3, true}, {hours{48}, 0, true},    // a day was skipped
        {hours{24}, 1, true}, {hours{-72}, 1, false},  // the clock went back
    };
    int launch = 0;
    for (const Step& s : steps) {
        clock().Advance(s.advance);
        DailyUserChecker* checker = Launch();
        EXPECT_EQ(DailyUserChecker::RepeatingDays(), s.repeatingDays) << "launch " << launch;
        EXPECT_EQ(checker->NewDay(), s.newDay) << "launch " << launch;
        // Holds for the step back in time too, so the stored day follows the clock backwards.
        EXPECT_EQ(PlayerPrefs::GetInt("__LAST_DAY__"), DailyUserChecker::Today())
            << "launch " << launch;
        ++launch;
    }
}

TEST_F(DailyUserCheckerTest, TheDayTurnsAtLocalMidnight) {
    // 23:30 local on 2 February 2020 (21:30 UTC) is still day 0.
    clock().SetFixed(sys_days{year{2020} / February / day{3}} - hours{2} - minutes{30}, hours{2});
    EXPECT_EQ(DailyUserChecker::Today(), 0);
    // 23:30 plus 31 minutes is 00:01 local on 3 February, while UTC is still at 22:01 on the 2nd.
    clock().Advance(minutes{31});
    EXPECT_EQ(DailyUserChecker::Today(), 1);
    clock().SetFixed(sys_days{year{2024} / March / day{1}}, hours{0});
    // Four years from 2 February 2020 are 1461 days, leap day included, and 28 more lead to 1
    // March 2024.
    EXPECT_EQ(DailyUserChecker::Today(), 1489);
}

// The fields are set inside Build, before the checker acts on them. The override path leaves the
// calendar alone, so no last day is stored.
TEST_F(DailyUserCheckerTest, OverrideTakesTheWiredValuesAndLogs) {
    DailyUserChecker* checker = world.Build([&] {
        auto* c = world.CreateWith<DailyUserChecker>();
        c->overrideData = true;
        c->repeatingDays = 7;
        c->newDay = true;
        return c;
    });
    EXPECT_EQ(DailyUserChecker::RepeatingDays(), 7);
    EXPECT_TRUE(checker->NewDay());
    EXPECT_FALSE(PlayerPrefs::HasKey("__LAST_DAY__"));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Override"));
}

// No checker is launched here, so nothing has been stored; -1 tells that apart from a real count
// of 0.
TEST_F(DailyUserCheckerTest, RepeatingDaysIsMinusOneWhenAbsent) {
    EXPECT_EQ(DailyUserChecker::RepeatingDays(), -1);
    DailyUserChecker::SetRepeatingDays(4);
    EXPECT_EQ(PlayerPrefs::GetInt("__REPEATING_DAYS__"), 4);
}

}  // namespace
