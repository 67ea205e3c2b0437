#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The program's sounds, each made by a render function on first need: a run
// that only records cues (tests, headless) never spends the time to make them.
class SoundBank {
public:
    // Fills clip.samples; clip.sampleRate and clip.seconds are already set.
    using RenderFn = void (*)(AudioClip& clip);

    // Index of the sound; a second Add of the same name replaces the recipe.
    int Add(std::string name, float seconds, RenderFn render, int sampleRate = 44100);
    int Find(std::string_view name) const;  // -1 when unknown
    int size() const { return static_cast<int>(sounds_.size()); }

    const AudioClip& Clip(int index) const {
        return sounds_[static_cast<std::size_t>(index)]->clip;
    }
    // The clip with its samples made.
    const AudioClip& Rendered(int index);

private:
    struct Sound {
        AudioClip clip;
        RenderFn render = nullptr;
        bool rendered = false;
    };
    // Boxed so voices may keep a clip's address while more sounds are added.
    std::vector<std::unique_ptr<Sound>> sounds_;
};

}  // namespace engine
