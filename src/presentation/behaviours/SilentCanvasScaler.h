#pragma once
#include "platform/ui/CanvasScaler.h"

namespace Ambergrid::Runtime::UI {

// A canvas scaler that scales once, the first time it would update, and
// leaves the UI at that scale afterwards.
class SilentCanvasScaler : public engine::CanvasScaler {
public:
    bool didScale = false;

protected:
    void Handle() override;
};

}  // namespace Ambergrid::Runtime::UI
