#pragma once
#include <cstdint>
#include <string_view>

namespace replay {

// 64-bit FNV-1a: the recording's checksum, the asset version and the prefs hash.
class Fnv {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<std::uint8_t>(c);
            value_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return value_; }

    static std::uint64_t Of(std::string_view bytes) {
        Fnv fnv;
        fnv.Add(bytes);
        return fnv.value();
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace replay
