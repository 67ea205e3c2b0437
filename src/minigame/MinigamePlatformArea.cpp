/*
 * Stretches, colours and labels one strip of the course; a missing sprite or label reference just
 * skips that part.
 */
#include "minigame/MinigamePlatformArea.h"

#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

void MinigamePlatformArea::SetLength(float lengthAmount) {
    length = lengthAmount;
    transform().SetLocalScale({1.0f, 1.0f, lengthAmount});
    // With a length of 4 the area grows fourfold along z and the label fourfold along its own x,
    // which evens out its proportions.
    if (engine::Text* label = multiplierText.Get()) label->transform().SetLocalScale({lengthAmount, 1.0f, 1.0f});
}

void MinigamePlatformArea::SetSpriteColor(Color color) {
    // The instance material: every area shares the prefab's material otherwise.
    if (engine::Renderer* sprite = areaSprite.Get()) sprite->material()->SetColor(color);
}

void MinigamePlatformArea::SetMultiplierText(std::string_view amount) {
    if (engine::Text* label = multiplierText.Get()) {
        std::string text;
        text.reserve(amount.size() + 1);
        text += 'x';
        text += amount;
        label->SetText(text);
    }
}
