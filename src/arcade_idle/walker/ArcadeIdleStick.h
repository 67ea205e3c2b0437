#pragma once

#include "platform/Prelude.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine
class ArcadeIdleCharacterController;

// Draws the walker's floating stick: the base at the anchor and the knob under
// the finger while the finger walks the couple.
class ArcadeIdleStick : public Behaviour {
public:
    Ref<ArcadeIdleCharacterController> controller;
    // The overlay canvas the stick is drawn on; its scale turns pixels into canvas units.
    Ref<engine::Canvas> canvas;
    Ref<engine::RectTransform> stickBase;
    Ref<engine::RectTransform> stickKnob;

    void LateUpdate() override;

private:
    void Show(bool shown);

    bool shown_ = true;
};
