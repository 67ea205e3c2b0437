/*
 * On creation, compares today's day number with the stored one to decide whether a new day has
 * begun and what happens to the count, then copies the stored count into repeatingDays. With
 * overrideData the order is reversed: repeatingDays is written to the store and the calendar is
 * not consulted.
 */
#include "presentation/behaviours/DailyUserChecker.h"

#include <chrono>

#include "platform/clock/Clock.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Ambergrid::Runtime::Utility {

using engine::PlayerPrefs;

int DailyUserChecker::RepeatingDays() {
    return PlayerPrefs::GetInt(REPEATING_DAYS_KEY, -1);
}

void DailyUserChecker::SetRepeatingDays(int value) {
    PlayerPrefs::SetInt(REPEATING_DAYS_KEY, value);
    PlayerPrefs::Save();
}

int DailyUserChecker::Today() {
    using namespace std::chrono;
    const local_days epoch{year{2020} / February / day{2}};
    // Truncated towards zero, as a span of days is counted.
    return static_cast<int>(duration_cast<days>(engine::Clock::LocalNow() - epoch).count());
}

void DailyUserChecker::Awake() {
    if (overrideData) {
        engine::Debug::Log("Override");
        SetRepeatingDays(repeatingDays);
        return;
    }
    const int today = Today();
    const int last = PlayerPrefs::GetInt(LAST_DAY_KEY, -1);
    if (last < 0) {
        PlayerPrefs::SetInt(LAST_DAY_KEY, today);
        // The save inside SetRepeatingDays also covers the day written just before it; the later
        // branches write the day afterwards and so save again.
        SetRepeatingDays(1);
        newDay = true;
    } else if (today == last) {
        newDay = false;
    } else if (today == last + 1) {
        // Stored day 10, today 11 and a count of 3 give 4.
        SetRepeatingDays(RepeatingDays() + 1);
        newDay = true;
        PlayerPrefs::SetInt(LAST_DAY_KEY, today);
        PlayerPrefs::Save();
    } else if (today > last + 1) {
        SetRepeatingDays(0);
        newDay = true;
        PlayerPrefs::SetInt(LAST_DAY_KEY, today);
        PlayerPrefs::Save();
    } else {
        // The stored day lies ahead of today, as after the clock was set back: today becomes the
        // new reference and the count stays.
        newDay = false;
        PlayerPrefs::SetInt(LAST_DAY_KEY, today);
        PlayerPrefs::Save();
    }
    repeatingDays = RepeatingDays();
}

}  // namespace Ambergrid::Runtime::Utility
