/*
 * Gives each haptic preset its text name; a value outside the enum is named "success".
 */
#include "platform/services/HapticsBackend.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Success: return "success";
        case HapticPreset::MediumImpact: return "medium_impact";
    }
    return "success";
}

}  // namespace engine
