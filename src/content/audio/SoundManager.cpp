/*
 * Applies the stored sound setting to the audio output and the off mark, at start and after each
 * toggle.
 */
#include "content/audio/SoundManager.h"

#include "common/variables/BoolVariable.h"
#include "common/variables/Variable.h"
#include "platform/audio/Audio.h"

// Reads isSoundOn without a check; Start and ToggleSound test it for null before calling.
void SoundManager::Apply() {
    const bool on = isSoundOn->Value();
    if (GameObject* mark = soundOffImage.Get()) mark->SetActive(!on);
    engine::Audio::SetAudioActive(on);
}

void SoundManager::Start() {
    if (isSoundOn == nullptr) {
        Debug::LogError(fmt::format("SoundManager {}: isSoundOn must be wired", name()));
        return;
    }
    Apply();
}

void SoundManager::ToggleSound() {
    if (isSoundOn == nullptr) return;
    isSoundOn->SetValue(!isSoundOn->Value());
    Ambergrid::Variables::Variable::SavePrefs();
    Apply();
}
