#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Hash.h"

namespace engine {

// The name of a sound cue, hashed when the program is compiled: the game
// names its cues where it plays them and a play costs one look-up by number.
struct AudioCueId {
    std::uint32_t hash = 0;
    const char* name = "";

    static constexpr std::uint32_t Hash(std::string_view text) { return Fnv1a32(text); }

    constexpr AudioCueId() = default;
    constexpr explicit AudioCueId(const char* cueName) : hash(Hash(cueName)), name(cueName) {}
};

}  // namespace engine
