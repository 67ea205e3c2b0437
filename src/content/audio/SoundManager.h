#pragma once
#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class BoolVariable;
}

// Owns the sound switch on its toggle button: the player's setting,
// persisted like the vibration switch, decides whether the game is heard.
class SoundManager : public Behaviour {
public:
    Ambergrid::Variables::BoolVariable* isSoundOn = nullptr;
    // The "off" mark on the toggle.
    Ref<GameObject> soundOffImage;

    void Start() override;
    void ToggleSound();

private:
    void Apply();
};
