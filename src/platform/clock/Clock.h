#pragma once
#include <chrono>

#include "platform/clock/ClockService.h"

namespace engine {

// The wall-clock date and time, for the few things that depend on the
// calendar (daily returns). Frame timing uses Time, never this. Reads the
// current engine's ClockService; with no engine running, the system clock.
class Clock {
public:
    using TimePoint = ClockService::TimePoint;
    using LocalTime = ClockService::LocalTime;

    static TimePoint UtcNow();
    static LocalTime LocalNow();
    // The local calendar day now.
    static std::chrono::local_days LocalToday() {
        return std::chrono::floor<std::chrono::days>(LocalNow());
    }

    // Freezes the clock at `utc`, with local time = utc + utcOffset.
    static void SetFixed(TimePoint utc, std::chrono::seconds utcOffset = std::chrono::seconds(0));
    static void Advance(ClockService::Duration by);
    static void UseSystemClock();
};

}  // namespace engine
