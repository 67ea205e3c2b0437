#include "common/binding/TwoWayToggleBinder.h"

#include "common/variables/Variable.h"

namespace Ambergrid::DataBinding {

void TwoWayToggleBinder::OnEnable() {
    BoolObserver::OnEnable();
    if (engine::Toggle* t = toggle.Get()) {
        listenedToggle_ = t;
        listenerId_ = t->onValueChanged.AddListener([this](bool value) { OnToggleChanged(value); });
    }
}

void TwoWayToggleBinder::OnDisable() {
    BoolObserver::OnDisable();
    if (engine::Toggle* t = listenedToggle_.Get()) t->onValueChanged.RemoveListener(listenerId_);
    listenedToggle_.Reset();
    listenerId_ = 0;
}

void TwoWayToggleBinder::OnDataModifiedNoDelay(bool value) {
    BoolObserver::OnDataModifiedNoDelay(value);
    Show(value != negate);
}

void TwoWayToggleBinder::OnValueChanged(ValueChanged& evt) {
    BoolObserver::OnValueChanged(evt);
    // The observer left the negated value in the event; the toggle shows it,
    // and later listeners of this send get the variable's own value back.
    const bool shown = evt.value;
    evt.value = shown != negate;
    Show(shown);
}

void TwoWayToggleBinder::OnToggleChanged(bool value) {
    data.SetValue(value != negate);
    Variables::Variable::SavePrefs();
}

void TwoWayToggleBinder::Show(bool shown) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(shown);
}

}  // namespace Ambergrid::DataBinding
