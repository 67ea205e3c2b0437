#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/AudioSource.h"

namespace Ambergrid::Runtime::Utility {

// Eases an audio source's volume to a target, switching the source off once
// it has gone quiet and on again when it is raised. The fader runs (is
// enabled) only while a fade is under way.
class AudioSourceFader : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;
    float onVolume = 1.0f;
    float offVolume = 0.0f;
    float sharpness = 20.0f;
    float targetVolume = 0.0f;
    float volume = 0.0f;

    void Fade(bool on) { SetVolume(on ? onVolume : offVolume); }
    void SetVolume(float v);

    void Awake() override;
    void Update() override;
};

}  // namespace Ambergrid::Runtime::Utility
