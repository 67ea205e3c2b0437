/*
 * Builds strings by drawing each character independently, so characters can repeat. Length 0 gives
 * an empty string.
 */
#include "common/collections/RandomString.h"

#include <stdexcept>

#include "common/collections/ClockRandom.h"

namespace Ambergrid::Utilities {

engine::Rng& RandomString::Generator() {
    return ClockRandom::Shared<RandomString>();
}

std::string RandomString::Get(int length) {
    if (length < 0) throw std::invalid_argument("length must not be negative");
    engine::Rng& rng = Generator();
    std::string out(static_cast<std::size_t>(length), ' ');
    // The upper bound is exclusive: with 62 characters the index runs from 0 to 61.
    for (char& c : out)
        c = chars[static_cast<std::size_t>(rng.Range(0, static_cast<int>(chars.size())))];
    return out;
}

}  // namespace Ambergrid::Utilities
