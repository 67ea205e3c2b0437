/*
 * Keeps one table of 32 layer names and turns names into indices and bit masks. Every lookup and
 * rename goes through that same table, so a rename changes later lookups but leaves masks already
 * built as they are.
 */
#include "platform/core/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Unnamed slots are skipped, so an empty name gives -1 rather than slot 3. If two layers
        // share a name, the lower index wins.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Unknown names add no bit. "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
