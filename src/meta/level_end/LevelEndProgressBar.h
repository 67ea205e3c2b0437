#pragma once

#include <functional>

#include "platform/Prelude.h"
#include "platform/data/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The level end's progress toward the next room item: a filled picture of
// the item over its shadow, the percentage (percent sign first) and the
// unlocked flourish.
class LevelEndProgressBar : public engine::Behaviour {
public:
    static constexpr float kFillTime = 1.0f;

    Ref<engine::Image> bgImage;
    Ref<engine::Image> fillImage;
    Ref<Transform> shineImage;
    Ref<engine::Text> percentageText;
    Ref<engine::Text> unlockedText;
    int percentage = 0;

    void SetImage(engine::Sprite* bgSprite, engine::Sprite* fillSprite);
    // Shows truncate(target x 100) at once.
    void ResetPercentage(float target);
    void ResetPercentage(int target);
    // Counts up to truncate(ratio x 100) over a second, then runs `action`.
    void UpdatePercentage(float ratio, std::function<void()> action);
    void Unlocked();
    void SetPercentage(int value);
};
