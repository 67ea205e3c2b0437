/*
 * Sets and moves the engine's clock service in steps that can be repeated. StartNow reads the time
 * and its offset, then goes through StartAt like a replay does. The object keeps only the start;
 * the running time lives in the service.
 */
#include "replay/SessionClock.h"

#include <chrono>

#include "platform/clock/ClockService.h"

namespace replay {

namespace {
engine::ClockService& Service() { return engine::Engine::Current().System<engine::ClockService>(); }
}  // namespace

SessionClock SessionClock::StartNow() {
    using namespace std::chrono;
    const engine::ClockService::TimePoint now = Service().UtcNow();
    const auto offset = static_cast<std::int32_t>(Service().UtcOffsetAt(now).count());
    return StartAt(duration_cast<nanoseconds>(now.time_since_epoch()).count(), offset);
}

SessionClock SessionClock::StartAt(std::int64_t utcNs, std::int32_t utcOffsetSeconds) {
    using namespace std::chrono;
    const engine::ClockService::TimePoint start{duration_cast<engine::ClockService::Duration>(nanoseconds(utcNs))};
    Service().SetFixed(start, seconds(utcOffsetSeconds));
    return SessionClock(utcNs, utcOffsetSeconds);
}

// Rounding happens per step: the default 1/60 s float counts as 16666668 ns.
void SessionClock::Advance(float step) const {
    using namespace std::chrono;
    // Whole nanoseconds of the float step: the same on both sides of a replay.
    Service().Advance(duration_cast<engine::ClockService::Duration>(nanoseconds(llround(static_cast<double>(step) * 1e9))));
}

}  // namespace replay
