#pragma once

#include "platform/Prelude.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class ChestHandler;

// One chest of the panel: a click spends a key, shakes the chest, shrinks it
// away and grows the prize picture in its place.
class ChestButton : public engine::Behaviour {
public:
    static constexpr float kShakeDuration = 0.2f;
    static constexpr float kShakeStrength = 30.0f;
    static constexpr int kShakeVibrato = 30;
    static constexpr float kShakeRandomness = 90.0f;
    static constexpr float kShrinkDuration = 0.1f;
    static constexpr float kPrizeScale = 1.3f;
    static constexpr float kPrizeDuration = 0.1f;

    Ref<ChestHandler> chestHandler;
    Ref<engine::Button> button;
    engine::Sequence openChest;
    Ref<engine::RectTransform> chestImageTr;
    Vector2 chestImageInitSize{0.0f};
    Ref<engine::RectTransform> prizeImageTr;
    Ref<engine::Image> prizeImage;
    Vector2 moneyImageInitScale{0.0f};

    void Awake() override;
    void OnDestroy() override;

    // The chest's click.
    void OpenChest();

private:
    void ResetChest();

    ScopedConnection reset_;
};
