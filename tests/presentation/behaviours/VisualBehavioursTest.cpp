/*
 * Tests components whose effect is seen or heard: a progress marker, a volume fader, a particle
 * controller, a spinner and a frame rate label. Each test wires a component inside Build, steps
 * the world and reads the result from the object it drives. Steps last a sixtieth of a second, and
 * several expected values rest on that. Other tests call the component directly and check the
 * change at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/behaviours/AudioSourceFader.h"
#include "presentation/behaviours/FPSCounter.h"
#include "presentation/behaviours/ParticleSystemController.h"
#include "presentation/behaviours/ProgressIndicator.h"
#include "presentation/behaviours/RotateIndefinitely.h"
#include "support/World.h"

namespace {

using namespace Ambergrid::Runtime::Utility;
using testing_support::World;

// Progress is the player's way from its starting point to the finish, mapped onto the middle 90
// percent of the bar: x = (progress - 0.5) * 900 for a width of 1000. At z 25 that is -0.25 * 900
// = -225.
TEST(ProgressIndicatorTest, MapsThePlayersRunOntoTheMiddleOfTheBar) {
    World world;
    GameObject* player = nullptr;
    engine::RectTransform* marker = nullptr;
    world.Build([&] {
        player = world.Create("Player");
        GameObject* finish = world.Create("Finish");
        finish->transform().SetPosition(Vector3(0.0f, 0.0f, 100.0f));
        GameObject* bar = world.Create("Bar");
        bar->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(1000.0f, 40.0f));
        GameObject* knob = world.Create("Knob", &bar->transform());
        marker = knob->AddComponent<engine::RectTransform>();
        // The 7 is overwritten by the first update, while the 12 must survive, as only x follows
        // the progress.
        marker->SetAnchoredPosition(Vector2(7.0f, 12.0f));
        auto* indicator = knob->AddComponent<ProgressIndicator>();
        indicator->player = &player->transform();
        indicator->finishPoint = &finish->transform();
    });
    struct Case {
        float z, x;
    };
    for (const Case c : {Case{0.0f, -450.0f}, Case{50.0f, 0.0f}, Case{100.0f, 450.0f},
                         Case{25.0f, -225.0f}, Case{120.0f, 630.0f}}) {
        // The sideways 3 and 1 must not count as progress; a plain distance would shift the
        // marker.
        player->transform().SetPosition(Vector3(3.0f, 1.0f, c.z));
        world.Step();
        EXPECT_NEAR(marker->anchoredPosition().x, c.x, 1e-3f) << "z " << c.z;
        EXPECT_FLOAT_EQ(marker->anchoredPosition().y, 12.0f);
    }
}

TEST(ProgressIndicatorTest, AFinishAtTheStartKeepsTheMarkerAtTheStart) {
    World world;
    engine::RectTransform* marker = nullptr;
    world.Build([&] {
        GameObject* player = world.Create("Player");
        GameObject* bar = world.Create("Bar");
        bar->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(200.0f, 40.0f));
        GameObject* knob = world.Create("Knob", &bar->transform());
        marker = knob->AddComponent<engine::RectTransform>();
        auto* indicator = knob->AddComponent<ProgressIndicator>();
        indicator->player = &player->transform();
        // Start and finish coincide, so the run has no length to divide by. Progress is then taken
        // as 0, which on a 200 wide bar is -0.5 * 180 = -90.
        indicator->finishPoint = &player->transform();
    });
    world.Step();
    EXPECT_FLOAT_EQ(marker->anchoredPosition().x, -90.0f);
}

// Each step covers a fixed share of the remaining distance to the target volume. That alone would
// approach the target without reaching it, so the fader finally sets the exact value and disables
// itself.
TEST(AudioSourceFaderTest, FadesOutExponentiallySwitchesOffAndBackOn) {
    World world;
    engine::AudioSource* source = nullptr;
    AudioSourceFader* fader = world.Build([&] {
        GameObject* go = world.Create("Music");
        source = go->AddComponent<engine::AudioSource>();
        auto* f = go->AddComponent<AudioSourceFader>();
        f->source = source;
        return f;
    });
    EXPECT_FALSE(fader->enabled()) << "idle until asked";
    EXPECT_FLOAT_EQ(fader->volume, 1.0f);

    fader->Fade(false);
    EXPECT_TRUE(fader->enabled());
    world.Step();
    // One step covers 20/60, a third of the distance, so the volume goes 1, 0.667, 0.444.
    const float keep = 1.0f - 20.0f / 60.0f;
    EXPECT_NEAR(source->volume(), keep, 1e-4f);
    world.Step();
    EXPECT_NEAR(source->volume(), keep * keep, 1e-4f);
    ASSERT_TRUE(world.StepUntil([&] { return !fader->enabled(); }, 200));
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    // Once silent, the source itself is switched off as well.
    EXPECT_FALSE(source->enabled());

    fader->Fade(true);
    // The source comes back on with the call, before any step, so the rising volume can be heard
    // from the start.
    EXPECT_TRUE(source->enabled());
    world.Step();
    EXPECT_NEAR(source->volume(), 1.0f - keep, 1e-4f);
    ASSERT_TRUE(world.StepUntil([&] { return !fader->enabled(); }, 200));
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_TRUE(source->enabled()) << "stays on at a loud target";
}

TEST(ParticleSystemControllerTest, PlaysPausesStopsAndScalesEmission) {
    World world;
    engine::ParticleSystem* a = nullptr;
    engine::ParticleSystem* b = nullptr;
    ParticleSystemController* controller = world.Build([&] {
        a = world.CreateWith<engine::ParticleSystem>("A");
        a->main.playOnAwake = false;
        a->main.startColor = Color::red();
        a->emission.rateOverTimeMultiplier = 10.0f;
        a->emission.rateOverDistanceMultiplier = 2.0f;
        b = world.CreateWith<engine::ParticleSystem>("B");
        b->main.playOnAwake = false;
        b->emission.rateOverTimeMultiplier = 4.0f;
        auto* c = world.CreateWith<ParticleSystemController>();
        c->systems = {a, b};
        return c;
    });
    EXPECT_FALSE(controller->isPlaying);
    // The rates over time are recorded per system, in list order, and later serve as the base for
    // scaling.
    EXPECT_EQ(controller->defaultEmissions, (std::vector<float>{10.0f, 4.0f}));
    // Read from the first system in the list; the second was given no colour.
    EXPECT_EQ(controller->color(), Color::red());

    controller->Play();
    EXPECT_TRUE(a->isEmitting());
    EXPECT_TRUE(b->isEmitting());
    controller->Pause();
    // Pausing stops new particles by disabling emission while the system goes on playing, so those
    // already out can finish.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(a->emission.enabled);
    controller->Stop();
    EXPECT_FALSE(a->isEmitting());

    controller->SetEmissionMultiplier(0.5f);
    // Scaling the emission leaves the system playing, although Stop() came just before.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->emission.rateOverTimeMultiplier, 5.0f);
    // The rate over distance is scaled along with the rate over time: 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(a->emission.rateOverDistanceMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(b->emission.rateOverTimeMultiplier, 2.0f);
    // Against the recorded defaults, not the current rate.
    controller->SetEmissionMultiplier(3.0f);
    // 10 * 3 = 30; building on the current 5 would have given 15.
    EXPECT_FLOAT_EQ(a->emission.rateOverTimeMultiplier, 30.0f);
}

// The visibility callbacks are called by hand here. They switch the turning on and off, and the
// angle reached is kept while unseen.
TEST(RotateIndefinitelyTest, SpinsOnlyWhileSeen) {
    World world;
    RotateIndefinitely* spinner = world.Build([&] {
        auto* r = world.CreateWith<RotateIndefinitely>("Coin");
        r->velocity = Vector3(0.0f, 90.0f, 0.0f);
        return r;
    });
    world.StepSeconds(0.5f);
    EXPECT_NEAR(engine::Angle(spinner->transform().forward(), Vec3::forward), 0.0f, 1e-3f);
    spinner->OnBecameVisible();
    world.StepSeconds(0.5f);
    // 90 degrees a second is 1.5 per step, so 30 steps give 45. One step too many would already
    // exceed the tolerance.
    EXPECT_NEAR(engine::Angle(spinner->transform().forward(), Vec3::forward), 45.0f, 0.1f);
    spinner->OnBecameInvisible();
    world.StepSeconds(0.5f);
    EXPECT_NEAR(engine::Angle(spinner->transform().forward(), Vec3::forward), 45.0f, 0.1f);
}

TEST(RotateIndefinitelyTest, RandomVelocityStaysWithinTheMagnitude) {
    World world;
    auto* spinner = world.Build([&] {
        auto* r = world.CreateWith<RotateIndefinitely>("Coin");
        r->randomVelocity = true;
        r->randomMagnitude = 100.0f;
        return r;
    });
    EXPECT_NE(spinner->velocity, Vector3(0.0f, 0.0f, 540.0f));
    // The magnitude bounds the length of the whole vector, not each axis. The extra 1e-3 allows
    // for rounding.
    EXPECT_LE(glm::length(spinner->velocity), 100.0f + 1e-3f);
}

TEST(FPSCounterTest, ShowsTheSmoothedRateEveryHalfSecond) {
    World world;
    engine::Text* label = world.Build([&] {
        GameObject* go = world.Create("Fps");
        go->AddComponent<engine::RectTransform>();
        auto* text = go->AddComponent<engine::Text>();
        go->AddComponent<FPSCounter>()->text = text;
        return text;
    });
    world.StepSeconds(0.45f);
    // Nothing is written before the first half second has passed, so the label is still empty at
    // 0.45 s and filled at 0.55 s.
    EXPECT_EQ(label->text(), "");
    world.StepSeconds(0.1f);
    // The cast cuts off the fraction, so a rate a hair under 60 reads as 59; the checks below
    // accept both.
    const int fps = static_cast<int>(1.0f / engine::Time::smoothDeltaTime());
    EXPECT_GE(fps, 59);
    EXPECT_LE(fps, 60);
    EXPECT_EQ(label->text(), "FPS: " + std::to_string(fps));
}

}  // namespace
