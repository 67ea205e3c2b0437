/*
 * Forwards calls to the current engine's ClockService. Reads fall back to the system clock when
 * there is no engine, while the calls that change the clock go through Engine::Current.
 */
#include "platform/clock/Clock.h"

namespace engine {

namespace {
const ClockService* Service() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->System<ClockService>() : nullptr;
}
}  // namespace

Clock::TimePoint Clock::UtcNow() {
    if (const ClockService* service = Service()) return service->UtcNow();
    return std::chrono::system_clock::now();
}

Clock::LocalTime Clock::LocalNow() {
    if (const ClockService* service = Service()) return service->LocalNow();
    // A temporary service is neither fixed nor shifted, so it yields plain system local time.
    return ClockService().LocalNow();
}

void Clock::SetFixed(TimePoint utc, std::chrono::seconds utcOffset) {
    Engine::Current().System<ClockService>().SetFixed(utc, utcOffset);
}

void Clock::Advance(ClockService::Duration by) {
    Engine::Current().System<ClockService>().Advance(by);
}

void Clock::UseSystemClock() {
    Engine::Current().System<ClockService>().UseSystemClock();
}

}  // namespace engine
