#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

namespace engine {

// A texture record: the front end draws it as a solid colour or as the
// procedural pattern its key names ("checker", "stripes", ...); no pixels are kept.
class Texture2D : public DataAsset {
public:
    int width = 64;
    int height = 64;
    Color color = Color::white();
    std::string pattern;  // empty: plain colour

    BILLFOLD_REFLECT(Texture2D, width, height, color, pattern)

    // A named texture of the current engine, made in code.
    static Texture2D* Create(std::string_view name, int width, int height, Color color,
                             std::string_view pattern = {});
};

}  // namespace engine
