#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "presentation/behaviours/TimedAction.h"

namespace Ambergrid::Runtime::Utility {

// Shows the frame rate ("FPS: 60") every half second.
class FPSCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    TimedAction timer{[this] { Show(); }, 0.5f, 0.5f};

    void Update() override;

private:
    void Show();
};

}  // namespace Ambergrid::Runtime::Utility
