/*
 * Runs the couple into one track object at a time and checks that its cue is started exactly once.
 * The fixture registers the game's audio and routes it to a recorder; the test body then builds
 * the track, places the object named by the case, runs past it and reads the recorder. A new track
 * object needs just one more row in the table at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/audio/GameSounds.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSystem.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/track/TrackFixture.h"

namespace {

using namespace content::run;

constexpr float kLeftLane = -2.0f;
constexpr float kRightLane = 2.0f;

// One row of the table: what to place, where, and the cue expected from it.
struct CueCase {
    const char* prefab;
    Vector3 position;
    // Keyed by component name, then field; "{}" leaves the prefab's own values.
    const char* overrides;  // JSON
    const char* cue;
    bool shielded = false;
};

class TrackCuesTest : public tracktest::TrackFixture,
                      public ::testing::WithParamInterface<CueCase> {
protected:
    TrackCuesTest() {
        content::audio::RegisterGameAudio();
        engine::AudioSystem::Current().UseBackend(recorder);
    }
    std::shared_ptr<engine::AudioRecorder> recorder = std::make_shared<engine::AudioRecorder>();
};

// Each track object the couple or its bills run into is heard with its own cue.
TEST_P(TrackCuesTest, RunningIntoItPlaysItsCueOnce) {
    const CueCase& c = GetParam();
    Build();
    // The shield goes to the left character, so a shielded case has to place its object in the
    // left lane.
    if (c.shielded) s_.leftCharacter->ActivateShield();
    // Comes after the shield, so a cue started by activating it cannot count as the object's.
    recorder->Clear();
    Place(c.prefab, c.position, nlohmann::json::parse(c.overrides));
    // Two units past the object, z 10 for one at z 8, then a few more frames for anything that
    // follows the contact.
    RunTo(c.position.z + 2.0f);
    world().Step(5);
    EXPECT_EQ(recorder->Count(c.cue), 1) << c.prefab;
    for (const auto& e : recorder->Starts()) {
        // Bills in flight and coins may be heard along the way; any other cue means the object set
        // off a sound that is not its own.
        EXPECT_TRUE(e.cue == c.cue || e.cue == "bill_land" || e.cue == "bill_launch" ||
                    e.cue == "wallet_coin")
            << c.prefab << " also played " << e.cue;
    }
}

// The divide gate appears twice: unshielded it plays gate_bad, and with a shield it is smashed
// instead.
INSTANTIATE_TEST_SUITE_P(
    TrackObjects, TrackCuesTest,
    ::testing::Values(
        CueCase{kAddGate, {kLeftLane, 0.0f, 8.0f}, R"({"DoorScript": {"value": 5}})", "gate_good"},
        CueCase{
            kSubtractGate, {kLeftLane, 0.0f, 8.0f}, R"({"DoorScript": {"value": 2}})", "gate_bad"},
        CueCase{
            kDivideGate, {kLeftLane, 0.0f, 8.0f}, R"({"DoorScript": {"value": 2}})", "gate_bad"},
        CueCase{kMultiplyGate,
                {kLeftLane, 0.0f, 8.0f},
                R"({"DoorScript": {"value": 2}})",
                "gate_multiply"},
        CueCase{kLotteryGate, {kLeftLane, 0.0f, 8.0f}, "{}", "gate_lottery"},
        CueCase{kGoldGate, {kLeftLane, 0.0f, 8.0f}, "{}", "gate_gold"},
        CueCase{kShieldGate, {kRightLane, 0.0f, 8.0f}, "{}", "shield_on"},
        CueCase{kShieldPickUp, {kRightLane, 0.0f, 8.0f}, "{}", "shield_on"},
        CueCase{kDivideGate, {kLeftLane, 0.0f, 8.0f}, "{}", "shield_smash", true},
        CueCase{kBank, {kLeftLane, 0.0f, 8.0f}, "{}", "bank"},
        CueCase{kBarrier, {kLeftLane, 1.05f, 8.0f}, "{}", "hazard_obstacle"},
        CueCase{kSawWheel, {kLeftLane, 0.0f, 8.0f}, "{}", "hazard_saw"},
        CueCase{kVacuum, {kLeftLane, 0.0f, 8.0f}, "{}", "hazard_vacuum"},
        CueCase{kAirFan, {kRightLane, 0.0f, 8.0f}, "{}", "hazard_fan"},
        CueCase{kStumbleBlock, {kLeftLane, 0.0f, 8.0f}, "{}", "hazard_stumble"}));

}  // namespace
