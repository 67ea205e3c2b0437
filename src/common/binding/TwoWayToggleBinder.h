#pragma once
#include "common/binding/BoolObserver.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace Ambergrid::DataBinding {

// Keeps a toggle and a bool variable in step: flipping the toggle stores its
// state (negated with `negate`) and saves the preference store; a change of
// the variable, the first frame and every enabling show the variable's value
// (negated with `negate`) on the toggle without notifying it. So the toggle
// always shows what the user chose, and the stored value is its negation
// exactly when `negate` is set.
class TwoWayToggleBinder : public BoolObserver {
public:
    engine::Ref<engine::Toggle> toggle;

    BILLFOLD_REFLECT_DERIVED(TwoWayToggleBinder, BoolObserver, toggle)

    void OnEnable() override;
    void OnDisable() override;
    void OnDataModifiedNoDelay(bool value) override;
    void OnValueChanged(ValueChanged& evt) override;

    // The user flipped the toggle.
    void OnToggleChanged(bool value);

private:
    void Show(bool shown);

    engine::Ref<engine::Toggle> listenedToggle_;
    int listenerId_ = 0;
};

}  // namespace Ambergrid::DataBinding
