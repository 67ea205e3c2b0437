/*
 * Listens to each wired toggle under its index and, on a change, sets the states of the group
 * without notifying, so its own writes do not trigger the listeners again.
 */
#include "presentation/behaviours/ToggleGroup.h"

namespace Ambergrid::Runtime::UI {

void ToggleGroup::Start() {
    for (std::size_t j = 0; j < toggles.size(); ++j) {
        if (auto* toggle = toggles[j].Get()) {
            toggle->onValueChanged.AddListener([self = engine::Ref<ToggleGroup>(this), j](bool on) {
                if (auto* group = self.Get()) group->Changed(j, on);
            });
        }
    }
}

void ToggleGroup::Changed(std::size_t chosen, bool on) {
    // The toggle that was on has been tapped: switch it back on and leave the others alone.
    if (!on) {
        if (auto* toggle = toggles[chosen].Get()) toggle->SetIsOnWithoutNotify(true);
        return;
    }
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (auto* toggle = toggles[i].Get()) toggle->SetIsOnWithoutNotify(i == chosen);
    }
}

}  // namespace Ambergrid::Runtime::UI
