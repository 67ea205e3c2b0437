/*
 * Start settles the stored setting and applies it, and ToggleVibration flips, saves and applies it
 * again; both keep the haptics and the off mark in step with isHapticOn.
 */
#include "services/HapticManager.h"

#include "common/variables/BoolVariable.h"
#include "common/variables/Variable.h"
#include "platform/services/Haptics.h"
#include "services/RCW.h"

using engine::Haptics;

void HapticManager::DisableForRun() {
    Haptics::SetHapticsActive(false);
    gameObject().SetActive(false);
}

void HapticManager::ShowOffMark(bool off) {
    if (hapticOffImage != nullptr) hapticOffImage->SetActive(off);
}

void HapticManager::Start() {
    // Checked before the setting is touched: isHapticSet stays false on a first start under a
    // switch, so a later start can still take the remote default.
    if (RCW::VIBRATION_DISABLED() || RCW::ANDROID_VIBRATION_DISABLED()) {
        DisableForRun();
        return;
    }
    if (isHapticOn == nullptr || isHapticSet == nullptr) {
        Debug::LogError(fmt::format("HapticManager {}: isHapticOn and isHapticSet must be wired", name()));
        return;
    }
    // The remote default counts on the first start only.
    if (!isHapticSet->Value()) {
        isHapticOn->SetValue(RCW::VIBRATION_ON());
        isHapticSet->SetValue(true);
    }
    Ambergrid::Variables::Variable::SavePrefs();
    // Without device support the saved setting is kept; only the toggle is hidden and the output
    // turned off.
    if (Haptics::IsSupported()) {
        ShowOffMark(!isHapticOn->Value());
        Haptics::SetHapticsActive(isHapticOn->Value());
    } else {
        gameObject().SetActive(false);
        Haptics::SetHapticsActive(false);
    }
}

void HapticManager::ToggleVibration() {
    if (isHapticOn == nullptr) return;
    isHapticOn->SetValue(!isHapticOn->Value());
    Ambergrid::Variables::Variable::SavePrefs();
    ShowOffMark(!isHapticOn->Value());
    Haptics::SetHapticsActive(isHapticOn->Value());
}
