#pragma once
#include <string>
#include <string_view>

#include "platform/core/Random.h"

namespace Ambergrid::Utilities {

// Random alphanumeric strings from a clock-seeded generator of their own.
class RandomString {
public:
    static constexpr std::string_view chars =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // std::invalid_argument for a negative length.
    static std::string Get(int length);

    static engine::Rng& Generator();
};

}  // namespace Ambergrid::Utilities
