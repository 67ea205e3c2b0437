#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Shaders are the front end's business; the model only needs stable ids for
// property names so hot code can set properties without string compares.
class Shader {
public:
    // The same name gives the same id in every run and every engine: a hash
    // (FNV-1a, 32 bits), so no table has to be kept or reset.
    static constexpr int PropertyToID(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }
};

}  // namespace engine
