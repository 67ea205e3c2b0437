/*
 * Makes a sprite in code: OnEnable has already run when the fields are set, and texture and pivot
 * keep their defaults.
 */
#include "platform/data/Sprite.h"

#include "platform/data/Resources.h"

namespace engine {

Sprite* Sprite::Create(std::string_view name, Vector2 size, Color color, std::string_view pattern) {
    auto* sprite = CreateInstance<Sprite>();
    sprite->SetName(name);
    sprite->size = size;
    sprite->color = color;
    sprite->pattern = std::string(pattern);
    return sprite;
}

}  // namespace engine
