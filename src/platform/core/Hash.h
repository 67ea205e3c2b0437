#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// FNV-1a of a text's bytes: stable across runs, builds and machines, so the
// ids made from names (cues, shader properties, animator parameters) may be
// stored, and computed when the program is compiled.
constexpr std::uint32_t Fnv1a32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The 64-bit form, fed in pieces: checksums and version hashes of files.
class Fnv1a64 {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<std::uint8_t>(c);
            value_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return value_; }

    static std::uint64_t Of(std::string_view bytes) {
        Fnv1a64 hash;
        hash.Add(bytes);
        return hash.value();
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
