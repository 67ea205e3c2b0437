#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/data/Texture2D.h"

namespace engine {

// A sprite record for UI images: a size in pixels, a pivot, and what to draw,
// either a texture or its own colour / procedural pattern key.
class Sprite : public DataAsset {
public:
    Texture2D* texture = nullptr;
    Vector2 size{64.0f, 64.0f};  // pixels
    Vector2 pivot{0.5f, 0.5f};   // 0..1 of the size
    float pixelsPerUnit = 100.0f;
    Color color = Color::white();
    std::string pattern;  // empty: the texture, else plain colour

    BILLFOLD_REFLECT(Sprite, texture, size, pivot, pixelsPerUnit, color, pattern)

    // Size in world units.
    Vector2 worldSize() const { return pixelsPerUnit > 0.0f ? size / pixelsPerUnit : size; }

    // A named sprite of the current engine, made in code.
    static Sprite* Create(std::string_view name, Vector2 size, Color color,
                          std::string_view pattern = {});
};

}  // namespace engine
