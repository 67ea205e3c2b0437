#pragma once

#include "platform/Prelude.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A countdown ring: whole seconds in the middle, the ring emptying with them;
// at zero the ring, its number and the video picture go.
class SkipCountdown : public engine::Behaviour {
public:
    Ref<engine::Image> counterImage;
    Ref<GameObject> videoImage;
    Ref<engine::Text> counterText;
    float counterTime = 0.0f;
    float targetTime = 5.0f;

    void Start() override;
    void StartTimer();

private:
    void Show();
};
