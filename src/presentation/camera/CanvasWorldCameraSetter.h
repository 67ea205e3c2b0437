#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace Ambergrid::Runtime::UI {

// Gives a canvas its camera on the first frame: the camera of the object
// named overrideCameraName when there is one, else the main camera.
class CanvasWorldCameraSetter : public engine::Behaviour {
public:
    // The canvas on this object when not wired.
    engine::Ref<engine::Canvas> canvas;
    std::string overrideCameraName;

    void Start() override;
};

}  // namespace Ambergrid::Runtime::UI
