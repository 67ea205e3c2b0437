#pragma once
#include <cstdint>

namespace Ambergrid::Utilities {

// The current UTC time as Unix time, from the engine's clock service (so tests
// can fix it).
class TimeUtility {
public:
    static std::int64_t UnixMilliseconds();
    static std::int64_t UnixSeconds();
};

}  // namespace Ambergrid::Utilities
