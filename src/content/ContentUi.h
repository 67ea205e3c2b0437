#pragma once

#include <string_view>

#include "platform/Prelude.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Building blocks of the UI prefab recipes, laid out in the 1080x1920
// portrait reference space: positions and sizes are reference pixels.
namespace content::ui {

// An overlay canvas scaled from the portrait reference, drawn at `sortingOrder`.
engine::Canvas* OverlayCanvas(std::string_view name, int sortingOrder, Transform* parent = nullptr);

// A rect anchored at `anchor` (0..1 of the parent), its pivot at its centre.
engine::RectTransform* Rect(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size);
// A rect stretched over the whole parent.
engine::RectTransform* Stretch(std::string_view name, Transform& parent);

engine::Image* Panel(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color, std::string_view pattern = "rounded");
engine::Text* Label(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                    std::string_view text, int fontSize, Color color = Color::white());
// A rounded button with a centred caption; returns the button (its graphic is the image).
engine::Button* LabelButton(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                            std::string_view caption, Color color, int fontSize = 56);

// A procedural sprite owned by the engine's assets (made once per name).
engine::Sprite* PatternSprite(std::string_view name, Color color, std::string_view pattern = "rounded");

inline constexpr Vector2 kCenter{0.5f, 0.5f};
inline constexpr Vector2 kTop{0.5f, 1.0f};
inline constexpr Vector2 kBottom{0.5f, 0.0f};

}  // namespace content::ui
