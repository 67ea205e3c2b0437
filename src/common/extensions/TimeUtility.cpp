/*
 * Counts the engine clock's time since its epoch in whole units; duration_cast drops the
 * remainder, so 1999 ms is 1 second.
 */
#include "common/extensions/TimeUtility.h"

#include <chrono>

#include "platform/clock/Clock.h"

namespace Ambergrid::Utilities {

std::int64_t TimeUtility::UnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
}

std::int64_t TimeUtility::UnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(engine::Clock::UtcNow().time_since_epoch()).count();
}

}  // namespace Ambergrid::Utilities
