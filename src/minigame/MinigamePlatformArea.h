#pragma once
#include <string_view>

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

// One floor area of the minigame course: a coloured strip with its
// multiplier label ("x1.3").
class MinigamePlatformArea : public Behaviour {
public:
    float length = 0.0f;
    // The strip drawn on the floor; its colour marks the area.
    Ref<engine::Renderer> areaSprite;
    // The multiplier written on the strip (a world-space label).
    Ref<engine::Text> multiplierText;

    BILLFOLD_REFLECT(MinigamePlatformArea, length, areaSprite, multiplierText)

    // Stretches the area along the course; the label is stretched across so
    // that, under the area's own stretch, it keeps its proportions.
    void SetLength(float lengthAmount);
    void SetSpriteColor(Color color);
    void SetMultiplierText(std::string_view amount);
};
