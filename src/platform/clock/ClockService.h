#pragma once
#include <chrono>

#include "platform/core/Engine.h"

namespace engine {

// The current engine's date and time source: the system clock, optionally
// shifted, or a fixed time that only moves when told (tests, replays).
class ClockService : public EngineSystem {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;
    using LocalTime = std::chrono::local_time<Duration>;

    TimePoint UtcNow() const;
    LocalTime LocalNow() const;
    // Local time minus UTC at `utc` (the fixed offset while fixed).
    std::chrono::seconds UtcOffsetAt(TimePoint utc) const;

    void SetFixed(TimePoint utc, std::chrono::seconds utcOffset);
    // Moves the fixed time, or shifts the system clock when not fixed.
    void Advance(Duration by);
    void UseSystemClock();
    bool isFixed() const { return fixed_; }

private:
    bool fixed_ = false;
    TimePoint fixedUtc_{};
    std::chrono::seconds fixedOffset_{0};
    Duration shift_{0};
};

}  // namespace engine
