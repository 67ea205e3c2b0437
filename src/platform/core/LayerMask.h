#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named layers 0..31. The built-in names are there from the start; the game's
// own layers are named by the content layer.
struct LayerMask {
    std::uint32_t value = 0;

    static int NameToLayer(std::string_view name);  // -1 when unnamed
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
};

}  // namespace engine
