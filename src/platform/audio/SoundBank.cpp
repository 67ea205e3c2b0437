/*
 * Stores sounds by name under stable indices and makes a clip's samples the first time Rendered
 * asks for them.
 */
#include "platform/audio/SoundBank.h"

#include <cmath>

namespace engine {

int SoundBank::Add(std::string name, float seconds, RenderFn render, int sampleRate) {
    int index = Find(name);
    if (index < 0) {
        index = size();
        sounds_.push_back(std::make_unique<Sound>());
    }
    Sound& s = *sounds_[static_cast<std::size_t>(index)];
    // A repeated name keeps its index, but the old samples go and the new recipe runs on the next
    // Rendered.
    s.clip = AudioClip{};
    s.clip.name = std::move(name);
    s.clip.sampleRate = sampleRate;
    s.clip.seconds = seconds;
    s.render = render;
    s.rendered = false;
    return index;
}

int SoundBank::Find(std::string_view name) const {
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        if (sounds_[i]->clip.name == name) return static_cast<int>(i);
    }
    return -1;
}

const AudioClip& SoundBank::Rendered(int index) {
    Sound& s = *sounds_[static_cast<std::size_t>(index)];
    if (!s.rendered) {
        s.rendered = true;
        const auto frames = static_cast<std::size_t>(
            std::lround(s.clip.seconds * static_cast<float>(s.clip.sampleRate)));
        // The recipe gets a zeroed buffer of the full length: 0.5 s at 44100 Hz is 22050 samples.
        // Without a recipe it stays silent.
        s.clip.samples.assign(frames, 0.0f);
        if (s.render != nullptr) s.render(s.clip);
    }
    return s.clip;
}

}  // namespace engine
