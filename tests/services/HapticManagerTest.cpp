/*
 * Checks the vibration toggle: where its first value comes from, how it is saved and what switches
 * vibration off altogether. Toggle() builds the toggle together with a vibrating button, and
 * CuesAfterPress() presses that button and counts what reaches a recording device. The setting
 * IsHapticOn and the marker IsHapticSet are shared variables bound to the player prefs, so they
 * carry over from one Toggle() call to the next, as they would between scenes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/variables/BoolVariable.h"
#include "common/variables/Variable.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Haptics.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/ui/Button.h"
#include "services/ButtonVibrator.h"
#include "services/HapticManager.h"
#include "ServicesFixture.h"

namespace {

using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::Variable;
using engine::Haptics;

// The toggle with its persisted setting, and a button that vibrates.
class HapticManagerTest : public servicestest::ServicesFixture {
protected:
    HapticManagerTest() {
        // Both variable files have to be written before Variable::Initialize(), so that Get() can
        // find them by name afterwards.
        WriteAsset("Variables/Settings/IsHapticOn",
                   {{"type", "BoolVariable"}, {"bindToPrefs", true}, {"editorValue", true}, {"value", true}});
        WriteAsset("Variables/Settings/IsHapticSet", {{"type", "BoolVariable"}, {"bindToPrefs", true}});
        Variable::Initialize();
        device_ = std::make_shared<engine::HapticsRecorder>();
        services().UseHaptics(device_);
    }

    // A new toggle, as a scene load makes it; returns its object.
    HapticManager& Toggle() {
        HapticManager* manager = nullptr;
        world().Build([&] {
            GameObject* go = world().Create("VibrationToggle");
            manager = go->AddComponent<HapticManager>();
            manager->isHapticOn = On();
            manager->isHapticSet = Variable::Get<BoolVariable>("IsHapticSet");
            manager->hapticOffImage = world().Create("Off", &go->transform());
            // Replaced on each call, so CuesAfterPress() presses the button of the newest toggle.
            vibrating_ = world().Create("Button")->AddComponent<engine::Button>();
            world().Create("Vibrator")->AddComponent<ButtonVibrator>()->button = vibrating_;
        });
        world().Step();
        return *manager;
    }
    static BoolVariable* On() { return Variable::Get<BoolVariable>("IsHapticOn"); }
    std::size_t CuesAfterPress() {
        // Cleared first, so the result holds the cues of this one press.
        device_->Clear();
        vibrating_->Press();
        return device_->cues().size();
    }

    std::shared_ptr<engine::HapticsRecorder> device_;
    engine::Button* vibrating_ = nullptr;
};

TEST_F(HapticManagerTest, FirstStartTakesTheRemoteDefaultOnce) {
    remote().Set("vibration_on", 0);
    HapticManager& first = Toggle();
    EXPECT_FALSE(On()->Value());
    EXPECT_TRUE(first.hapticOffImage->activeSelf());
    EXPECT_FALSE(Haptics::HapticsActive());
    EXPECT_EQ(CuesAfterPress(), 0u);
    // The fallback "unset" tells a missing entry from a stored "0".
    EXPECT_EQ(engine::PlayerPrefs::GetString(On()->PrefsKey(), "unset"), "0") << "saved";
    EXPECT_EQ(engine::PlayerPrefs::GetString(Variable::Get<BoolVariable>("IsHapticSet")->PrefsKey(), "unset"), "1");

    // IsHapticSet is now stored as 1, so the second toggle keeps the saved value although the
    // remote default has changed to on.
    remote().Set("vibration_on", 1);
    Toggle();
    EXPECT_FALSE(On()->Value()) << "the remote default counts on the first start only";
    EXPECT_FALSE(Haptics::HapticsActive());
}

TEST_F(HapticManagerTest, DefaultIsOnAndTheToggleFlipsIt) {
    HapticManager& manager = Toggle();
    EXPECT_TRUE(On()->Value());
    EXPECT_FALSE(manager.hapticOffImage->activeSelf());
    ASSERT_EQ(CuesAfterPress(), 1u);
    EXPECT_FLOAT_EQ(device_->cues()[0].intensity, 0.6f);
    EXPECT_FLOAT_EQ(device_->cues()[0].sharpness, 0.2f);

    // The toggle changes the setting, the "off" image, the vibration itself and the stored value
    // in one call; no frame passes before the checks.
    manager.ToggleVibration();
    EXPECT_FALSE(On()->Value());
    EXPECT_TRUE(manager.hapticOffImage->activeSelf());
    EXPECT_EQ(CuesAfterPress(), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(On()->PrefsKey(), "unset"), "0");
    manager.ToggleVibration();
    EXPECT_EQ(CuesAfterPress(), 1u);
}

TEST_F(HapticManagerTest, RemoteKillSwitchesHideTheToggleWhateverTheSetting) {
    for (const char* key : {"vibration_disabled", "android_vibration_disabled"}) {
        SCOPED_TRACE(key);
        // Removes the key of the previous pass, so each switch has to work without the other.
        remote().Clear();
        remote().Set(key, 1);
        // The user's setting is on, so hiding the toggle and silencing the button can come from
        // the remote switch alone.
        On()->SetValue(true);
        HapticManager& manager = Toggle();
        EXPECT_FALSE(manager.gameObject().activeSelf());
        EXPECT_FALSE(Haptics::HapticsActive());
        EXPECT_EQ(CuesAfterPress(), 0u);
    }
}

TEST_F(HapticManagerTest, DeviceWithoutHapticsHidesTheToggle) {
    device_->SetSupported(false);
    HapticManager& manager = Toggle();
    EXPECT_FALSE(manager.gameObject().activeSelf());
    EXPECT_FALSE(Haptics::HapticsActive());
    // The device could record a cue again, so a count of zero means that vibration was switched
    // off when the toggle started and does not come back by itself.
    device_->SetSupported(true);
    EXPECT_EQ(CuesAfterPress(), 0u) << "the platform stays off";
}

}  // namespace
