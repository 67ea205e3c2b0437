/*
 * Checks when haptic cues reach the device and in what form. The static Haptics calls go to the
 * backend installed in the current engine's services, here a recorder that keeps the cues it is
 * given. A cue gets through only if the user switch is on and the device reports support.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/Haptics.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/ServicesSystem.h"
#include "support/World.h"

namespace {

using engine::Haptics;
using engine::HapticPreset;

TEST(Haptics, CuesPlayOnlyWhenSwitchedOnAndSupported) {
    testing_support::World world;
    EXPECT_FALSE(Haptics::IsSupported()) << "no device backend by default";
    // With no backend installed, playing a cue must simply do nothing.
    Haptics::PlayTransient(1.0f, 1.0f);

    auto device = std::make_shared<engine::HapticsRecorder>();
    engine::ServicesSystem::Current().UseHaptics(device);
    EXPECT_TRUE(Haptics::HapticsActive());
    Haptics::PlayTransient(0.55f, 0.35f);
    Haptics::PlayPreset(HapticPreset::MediumImpact);
    Haptics::SetHapticsActive(false);
    Haptics::PlayTransient(1.0f, 1.0f);
    Haptics::PlayPreset(HapticPreset::Success);
    Haptics::SetHapticsActive(true);
    device->SetSupported(false);
    Haptics::PlayTransient(1.0f, 1.0f);
    device->SetSupported(true);
    Haptics::PlayTransient(1.5f, -0.2f);

    // Of the six cues played since the recorder was installed, two fell to the switch and one to
    // missing support. They are dropped, not queued, so none turns up later.
    ASSERT_EQ(device->cues().size(), 3u);
    EXPECT_FLOAT_EQ(device->cues()[0].intensity, 0.55f);
    EXPECT_FLOAT_EQ(device->cues()[0].sharpness, 0.35f);
    EXPECT_EQ(device->cues()[1].preset, HapticPreset::MediumImpact);
    // The last cue asked for 1.5 and -0.2; both are brought into the range 0 to 1.
    EXPECT_FLOAT_EQ(device->cues()[2].intensity, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(device->cues()[2].sharpness, 0.0f) << "clamped";
}

TEST(Haptics, SwitchStartsOnWithEveryEngine) {
    {
        testing_support::World world;
        Haptics::SetHapticsActive(false);
    }
    // The switch was left off in an engine that is now gone, so a new one must start with it on.
    testing_support::World world;
    EXPECT_TRUE(Haptics::HapticsActive());
}

}  // namespace
