#pragma once
#include "platform/Prelude.h"
#include "platform/render/AudioSource.h"
#include "presentation/behaviours/AudioSourceFader.h"

// Keeps the music under a full-screen ad: the music source's volume eases
// down to `duckedVolume` while an ad shows and back up after it. Ads stop the
// game's clock, so the easing runs on unscaled time (and takes over from a
// fade under way). On its first frame it fades the music in through the fader.
class MusicDucker : public Behaviour {
public:
    Ref<engine::AudioSource> source;
    Ref<Ambergrid::Runtime::Utility::AudioSourceFader> fader;
    float duckedVolume = 0.2f;
    float sharpness = 8.0f;

    void Start() override;
    void Update() override;

    bool ducked() const { return ducked_; }

private:
    bool ducked_ = false;
    bool easing_ = false;
};
