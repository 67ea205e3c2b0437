/*
 * Turns a left click into a click sound and then onClick; the active and interactable check sits
 * in Press, so direct callers meet it too.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioSystem.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

Button::~Button() = default;

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    AudioSystem::Current().PlayClick();
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& event) {
    if (event.button != PointerButton::Left) return;
    Press();
}

}  // namespace engine
