/*
 * Builds UI objects in code, each helper resting on a simpler one. Rect makes a fixed-size node,
 * Panel and Label put an image or a text on such a node, and LabelButton is a panel with a button
 * and a label inside. Panels draw from a sprite cache that lasts until the engine's static reset.
 */
#include "content/ContentUi.h"

#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/data/Sprite.h"
#include "platform/ui/CanvasScaler.h"

namespace content::ui {

engine::Canvas* OverlayCanvas(std::string_view name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    go->SetLayer(5);  // UI
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    return canvas;
}

engine::RectTransform* Rect(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetLayer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point the rect does not grow with its parent: the size delta is its
    // full size, and the position is the offset of its centre from that point.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretch(std::string_view name, Transform& parent) {
    // Rect pins both anchors to the centre. Moving them to opposite corners afterwards turns the
    // zero size delta into "exactly as large as the parent".
    engine::RectTransform* rect = Rect(name, parent, kCenter, {0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    return rect;
}

engine::Sprite* PatternSprite(std::string_view name, Color color, std::string_view pattern) {
    static std::map<std::string, engine::Sprite*, std::less<>>* cache = [] {
        // Static as well, so the reset callback can name the map without capturing it.
        static std::map<std::string, engine::Sprite*, std::less<>> sprites;
        engine::RegisterStaticReset([] { sprites.clear(); });
        return &sprites;
    }();
    // Colour and pattern are not part of the key; a later call with a known name gets the first
    // sprite whatever it passes.
    if (auto found = cache->find(name); found != cache->end()) return found->second;
    engine::Sprite* sprite = engine::Sprite::Create(name, {128.0f, 128.0f}, color, pattern);
    cache->emplace(std::string(name), sprite);
    return sprite;
}

engine::Image* Panel(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color, std::string_view pattern) {
    engine::RectTransform* rect = Rect(name, parent, anchor, position, size);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    // The pattern serves as the cache name and the sprite is white, so panels with the same
    // pattern share a sprite and get their colour from the image's tint.
    image->SetSprite(PatternSprite(pattern, Color::white(), pattern));
    image->SetColor(color);
    return image;
}

engine::Text* Label(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                    std::string_view text, int fontSize, Color color) {
    engine::RectTransform* rect = Rect(name, parent, anchor, position, size);
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Keeps the text from taking taps meant for the graphic behind it, such as a button's image.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* LabelButton(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                            std::string_view caption, Color color, int fontSize) {
    engine::Image* image = Panel(name, parent, anchor, position, size, color);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = image;
    // Made even for an empty caption, so a caller can fetch the text component and fill it later.
    Label("Caption", image->transform(), kCenter, {0.0f, 0.0f}, size, caption, fontSize);
    return button;
}

}  // namespace content::ui
