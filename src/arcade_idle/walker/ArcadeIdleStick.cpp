/*
 * Places two UI elements at the walker's anchor and finger in LateUpdate and hides them when it is
 * inactive or not walking. Pixels are divided by the canvas scale: at scale 2, (400, 600) becomes
 * (200, 300). Without a canvas the pixels are used as they are.
 */
#include "arcade_idle/walker/ArcadeIdleStick.h"

#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void ArcadeIdleStick::LateUpdate() {
    const ArcadeIdleCharacterController* stick = controller.Get();
    const bool shown = stick != nullptr && stick->isActive && stick->walking;
    Show(shown);
    if (!shown) return;
    const engine::Canvas* target = canvas.Get();
    const float scale = target != nullptr ? target->scaleFactor() : 1.0f;
    if (engine::RectTransform* base = stickBase.Get()) base->SetAnchoredPosition(stick->startMPos / scale);
    if (engine::RectTransform* knob = stickKnob.Get()) knob->SetAnchoredPosition(stick->currentMPos / scale);
}

void ArcadeIdleStick::Show(bool shown) {
    // Objects are switched only on a change. Since shown_ starts as true, the first frame without
    // walking does hide them.
    if (shown == shown_) return;
    shown_ = shown;
    if (engine::RectTransform* base = stickBase.Get()) base->gameObject().SetActive(shown);
    if (engine::RectTransform* knob = stickKnob.Get()) knob->gameObject().SetActive(shown);
}
