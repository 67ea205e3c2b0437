/*
 * Start adds a press listener that captures nothing, so it does not depend on this component
 * staying alive.
 */
#include "services/ButtonVibrator.h"

#include "platform/services/Haptics.h"

void ButtonVibrator::Start() {
    if (button == nullptr) {
        Debug::LogWarning(fmt::format("ButtonVibrator {}: no button wired", name()));
        return;
    }
    button->onClick.AddListener([] { engine::Haptics::PlayTransient(kIntensity, kSharpness); });
}
