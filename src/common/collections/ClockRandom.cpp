/*
 * Derives a 32-bit seed from the engine's UTC clock, so the same clock reading gives the same
 * seed.
 */
#include "common/collections/ClockRandom.h"

#include <chrono>

#include "platform/clock/Clock.h"

namespace Ambergrid::Utilities {

std::uint32_t ClockRandom::Seed() {
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           engine::Clock::UtcNow().time_since_epoch())
                           .count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    // Folds the high half into the low one, so the upper bits of the count also affect the seed.
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

}  // namespace Ambergrid::Utilities
