#pragma once
#include "platform/core/Behaviour.h"

namespace Ambergrid::Runtime::Utility {

// Counts the days in a row the player came back, from the local calendar
// (the engine's clock service) and the preference store.
class DailyUserChecker : public engine::Behaviour {
public:
    static constexpr const char* REPEATING_DAYS_KEY = "__REPEATING_DAYS__";
    static constexpr const char* LAST_DAY_KEY = "__LAST_DAY__";

    // Takes repeatingDays and newDay as they are instead of the calendar.
    bool overrideData = false;
    int repeatingDays = 0;
    bool newDay = false;

    // Whether this launch is the first of its day.
    bool NewDay() const { return newDay; }
    // Days in a row so far, -1 before the first count.
    static int RepeatingDays();
    // Writes and saves the store.
    static void SetRepeatingDays(int value);
    // Whole days from 2 February 2020 to the local date and time now.
    static int Today();

    void Awake() override;
};

}  // namespace Ambergrid::Runtime::Utility
