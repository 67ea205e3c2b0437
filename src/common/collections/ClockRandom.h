#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace Ambergrid::Utilities {

// Generators seeded from the date-time clock, for the picks that must not
// follow the engine's seeded stream. Tests fix engine::Clock to make them
// repeatable.
class ClockRandom {
public:
    static std::uint32_t Seed();
    static engine::Rng Create() { return engine::Rng(Seed()); }

    // One generator per Owner, seeded at its first use after each engine
    // shutdown (as a fresh launch would).
    template <class Owner>
    static engine::Rng& Shared() {
        static std::optional<engine::Rng> rng = [] {
            engine::RegisterStaticReset([] { rng.reset(); });
            return std::optional<engine::Rng>{};
        }();
        if (!rng) rng = Create();
        return *rng;
    }
};

}  // namespace Ambergrid::Utilities
