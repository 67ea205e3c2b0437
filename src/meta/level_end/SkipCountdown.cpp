/*
 * Tweens counterTime down to zero over targetTime seconds and redraws the number and ring at each
 * step. Start has to run before StartTimer, since it loads the full time that the tween begins
 * from.
 */
#include "meta/level_end/SkipCountdown.h"

#include <cmath>
#include <string>

#include "platform/tween/Tween.h"

void SkipCountdown::Start() {
    if (counterImage != nullptr) counterImage->SetFillAmount(1.0f);
    counterTime = targetTime;
}

void SkipCountdown::StartTimer() {
    Ref<SkipCountdown> self(this);
    engine::Tween::To(*this, [self] { return self != nullptr ? self->counterTime : 0.0f; },
                      [self](float value) {
                          if (self == nullptr) return;
                          self->counterTime = value;
                          self->Show();
                      },
                      0.0f, targetTime)
        .OnComplete([self] {
            if (self == nullptr) return;
            if (self->counterImage != nullptr) self->counterImage->gameObject().SetActive(false);
            if (self->counterText != nullptr) self->counterText->gameObject().SetActive(false);
            if (self->videoImage != nullptr) self->videoImage->SetActive(false);
        });
}

void SkipCountdown::Show() {
    // Rounding up keeps the number above zero until time is out: 3.2 of 5 seconds shows 4 with the
    // ring at 0.64.
    if (counterText != nullptr) counterText->SetText(std::to_string(static_cast<int>(std::ceil(counterTime))));
    if (counterImage != nullptr && targetTime > 0.0f) counterImage->SetFillAmount(counterTime / targetTime);
}
