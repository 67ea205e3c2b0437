#pragma once
#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class BoolVariable;
}

// Owns the vibration switch on its toggle button: the player's setting
// (persisted; taken from VIBRATION_ON on the first start only), the remote
// kill switches and the device's support decide whether haptics play.
class HapticManager : public Behaviour {
public:
    Ambergrid::Variables::BoolVariable* isHapticOn = nullptr;
    Ambergrid::Variables::BoolVariable* isHapticSet = nullptr;
    // The "off" mark on the toggle.
    Ref<GameObject> hapticOffImage;

    void Start() override;
    void ToggleVibration();

private:
    // Remote switch: haptics off and the toggle hidden for this run.
    void DisableForRun();
    void ShowOffMark(bool off);
};
