#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Hash.h"

namespace engine {

// Shaders are the front end's business; the model only needs stable ids for
// property names so hot code can set properties without string compares.
class Shader {
public:
    // The same name gives the same id in every run and every engine: a hash
    // (FNV-1a, 32 bits), so no table has to be kept or reset.
    static constexpr int PropertyToID(std::string_view name) { return static_cast<int>(Fnv1a32(name)); }
};

}  // namespace engine
