#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace Ambergrid::Runtime::UI {

// Radio buttons: once one toggle was chosen exactly one stays on, and
// tapping the one that is on leaves it on.
class ToggleGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Toggle>> toggles;

    void Start() override;

private:
    void Changed(std::size_t chosen, bool on);
};

}  // namespace Ambergrid::Runtime::UI
