/*
 * Derives UTC from a fixed time or the shifted system clock, then adds the zone offset for local
 * time.
 */
#include "platform/clock/ClockService.h"

#include <ctime>

namespace engine {

ClockService::TimePoint ClockService::UtcNow() const {
    // The shift plays no part while the clock is fixed.
    return fixed_ ? fixedUtc_ : std::chrono::system_clock::now() + shift_;
}

std::chrono::seconds ClockService::UtcOffsetAt(TimePoint utc) const {
    if (fixed_) return fixedOffset_;
    // libstdc++ 12 has no time zone database; the C library knows the zone.
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::chrono::seconds(0);
    // tm_gmtoff counts seconds east of UTC, daylight saving included.
    return std::chrono::seconds(local.tm_gmtoff);
}

ClockService::LocalTime ClockService::LocalNow() const {
    const TimePoint utc = UtcNow();
    // The offset belongs to this same instant: 23:30 UTC with 3600 seconds becomes 00:30 the next
    // day.
    return LocalTime(utc.time_since_epoch() +
                     std::chrono::duration_cast<Duration>(UtcOffsetAt(utc)));
}

void ClockService::SetFixed(TimePoint utc, std::chrono::seconds utcOffset) {
    fixed_ = true;
    fixedUtc_ = utc;
    fixedOffset_ = utcOffset;
}

void ClockService::Advance(Duration by) {
    if (fixed_)
        fixedUtc_ += by;
    else
        shift_ += by;
}

// Drops any shift built up by Advance as well.
void ClockService::UseSystemClock() {
    fixed_ = false;
    shift_ = Duration(0);
}

}  // namespace engine
