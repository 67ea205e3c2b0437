/*
 * Flips an on/off value on a left click and shows it through the alpha of the mark graphic.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/PointerEventData.h"

namespace engine {

Toggle::~Toggle() = default;

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // The mark is updated before listeners run, so they find the value and the display in
    // agreement.
    ShowState();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    if (event.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Applies the stored value to a graphic assigned since the last change.
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic.Get()) mark->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace engine
