#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace Ambergrid::Runtime::Utility {

// Holds the wiring of a canvas and its scaler for scenes that carry it; it
// does nothing at run time.
class CanvasScalerFreezer : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
};

}  // namespace Ambergrid::Runtime::Utility
