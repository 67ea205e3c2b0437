/*
 * Makes a texture record owned by the current engine's database, then fills it in. The name and
 * fields are set after OnEnable has run.
 */
#include "platform/data/Texture2D.h"

#include "platform/data/Resources.h"

namespace engine {

Texture2D* Texture2D::Create(std::string_view name, int width, int height, Color color,
                             std::string_view pattern) {
    auto* texture = CreateInstance<Texture2D>();
    texture->SetName(name);
    texture->width = width;
    texture->height = height;
    texture->color = color;
    texture->pattern = std::string(pattern);
    return texture;
}

}  // namespace engine
