#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace engine::frontend {

// The patterns that texture records name instead of carrying pixels, made
// here at the record's size. Rows run from the bottom, as GL takes them.
//   ""            plain white (the record's colour tints it in the shader)
//   "checker"     8 x 8 squares
//   "stripes"     one tile of the track: lane line at the left edge, a light
//                 and a dark band along the length (tiled by "_Tiling")
//   "banknoteN"   the bill of money skin N (0..6; "banknote" is skin 0)
//   "circle"      a disc (round icons, dials)
//   "softdot"     a disc with a soft edge (particles)
//   "rounded"     a rounded rectangle (buttons, panels), drawn nine-sliced
//   "saw"         a circular saw blade from above (teeth, slots, hub)
struct ProceduralTextures {
    // The pixels are ClampSize(width) x ClampSize(height).
    static std::vector<Color32> Generate(std::string_view pattern, int width, int height);
    // The couple of skin `skin` (0..5) standing on a rounded tile of `tile`
    // colour, the shirts in `shirt`: the shop's pictures of the couples.
    static std::vector<Color32> Couple(int skin, Color tile, Color shirt, int width, int height);
    static int ClampSize(int size) { return size < 1 ? 1 : (size > 4096 ? 4096 : size); }
    // The skin index of a "banknoteN" key, or -1 when the key is no banknote.
    static int BanknoteSkin(std::string_view pattern);
    static constexpr int kMoneySkins = 7;
    // Corner radius of "rounded" as a share of the smaller side: the border
    // that lets the front end stretch it without stretching its corners.
    static constexpr float kRoundedRadius = 0.25f;
};

}  // namespace engine::frontend
