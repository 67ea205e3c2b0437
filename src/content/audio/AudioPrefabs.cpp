/*
 * Assembles the audio objects in code: the builders create a GameObject, or extend a button, then
 * add components and wire their references by hand. The music and run-sound objects are marked to
 * survive scene loads, while the toggle lives under the canvas it is given.
 */
#include "content/audio/AudioPrefabs.h"

#include "common/variables/BoolVariable.h"
#include "content/ContentUi.h"
#include "content/audio/MusicDucker.h"
#include "content/audio/RunSounds.h"
#include "content/audio/SoundManager.h"
#include "platform/data/Resources.h"
#include "platform/render/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "presentation/behaviours/AudioSourceFader.h"

namespace ui = content::ui;

namespace content::audio {

MusicDucker* BuildMusic() {
    GameObject* go = GameObject::Create("Music");
    Object::DontDestroyOnLoad(go);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = "music";
    source->loop = true;
    // Starts silent; the fader brings it in.
    source->SetVolume(0.0f);
    auto* fader = go->AddComponent<Ambergrid::Runtime::Utility::AudioSourceFader>();
    fader->source = source;
    fader->sharpness = 2.0f;
    // Ducker and fader write the volume of the same source, so the ducker needs the fader's
    // reference to switch it off when an ad takes over.
    auto* ducker = go->AddComponent<MusicDucker>();
    ducker->source = source;
    ducker->fader = fader;
    return ducker;
}

SoundManager* BuildSoundToggle(Transform& parent) {
    const Color blue{0.22f, 0.45f, 0.85f};
    engine::Button* button = ui::LabelButton("SoundToggle", parent, {1.0f, 1.0f},
                                             {-110.0f, -580.0f}, {140.0f, 140.0f}, "SND", blue, 40);
    engine::Image* off = ui::Panel("OffMark", button->transform(), ui::kCenter, {0.0f, 0.0f},
                                   {150.0f, 18.0f}, {0.95f, 0.25f, 0.25f}, "square");
    // The mark lies across the button; if it took raycasts, presses landing on it would not reach
    // the toggle.
    off->SetRaycastTarget(false);
    off->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // Hidden until SoundManager::Start sets it from the stored setting.
    off->gameObject().SetActive(false);
    auto* sound = button->gameObject().AddComponent<SoundManager>();
    sound->isSoundOn =
        engine::Resources::Load<Ambergrid::Variables::BoolVariable>("Variables/Audio/IsSoundOn");
    sound->soundOffImage = &off->gameObject();
    // The listener holds a Ref and tests it at click time, so a click after the component is gone
    // does nothing.
    const Ref<SoundManager> ref(sound);
    button->onClick.AddListener([ref] {
        if (ref != nullptr) ref->ToggleSound();
    });
    return sound;
}

void BuildGameSounds() {
    BuildMusic();
    GameObject* go = GameObject::Create("RunSounds");
    Object::DontDestroyOnLoad(go);
    go->AddComponent<RunSounds>();
}

}  // namespace content::audio
