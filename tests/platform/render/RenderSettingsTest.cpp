/*
 * Checks fog settings, the fog falloff formula and audio playback. The formula is tested on a
 * plain settings struct with no World, since it depends only on its arguments. The other tests go
 * through a World, because the static fog settings belong to the running engine and a source's
 * playing state moves on with stepped time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/AudioSource.h"
#include "platform/render/RenderSettings.h"
#include "support/World.h"

using engine::FogMode;
using engine::RenderSettings;
using engine::RenderSettingsState;
using testing_support::World;

namespace {

TEST(RenderSettingsTest, FogBelongsToTheEngine) {
    {
        World world;
        EXPECT_FALSE(RenderSettings::fog());
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(Color::red());
        RenderSettings::SetFogMode(FogMode::Linear);
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogColor(), Color::red());
    }
    // The first World ended with the inner scope and took its red linear fog along, so static
    // settings must not leak from one engine into the next.
    World fresh;
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
}

struct FogCase {
    FogMode mode;
    float distance;
    float expected;
};

TEST(RenderSettingsTest, FogVisibilityByMode) {
    RenderSettingsState s;
    s.fog = true;
    s.fogStartDistance = 10.0f;
    s.fogEndDistance = 30.0f;
    s.fogDensity = 0.05f;
    // Linear fades between start and end: (30 - 20) / (30 - 10) = 0.5, held to 1 before the start
    // and 0 past the end. The other modes use density times distance: 0.05 * 20 = 1 gives exp(-1)
    // with or without squaring, so the 40 unit row (2 squared is 4) tells them apart.
    const FogCase cases[] = {
        {FogMode::Linear, 5.0f, 1.0f},
        {FogMode::Linear, 20.0f, 0.5f},
        {FogMode::Linear, 40.0f, 0.0f},
        {FogMode::Exponential, 20.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 20.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 40.0f, std::exp(-4.0f)},
    };
    for (const FogCase& c : cases) {
        s.fogMode = c.mode;
        EXPECT_NEAR(RenderSettings::FogVisibility(s, c.distance), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
    }
    s.fog = false;
    EXPECT_EQ(RenderSettings::FogVisibility(s, 1000.0f), 1.0f);
}

TEST(AudioSourceTest, PlaysForItsClipLengthAndOnlyWhileEnabled) {
    World world;
    auto* source = world.Build([&] {
        auto* s = world.CreateWith<engine::AudioSource>("Music");
        s->clip = "theme";
        s->clipLength = 0.5f;
        return s;
    });
    EXPECT_TRUE(source->isPlaying());  // play on awake
    source->SetVolume(1.7f);
    EXPECT_EQ(source->volume(), 1.0f);
    world.StepSeconds(0.6f);
    EXPECT_FALSE(source->isPlaying());

    // 1.2 seconds is over two lengths of the 0.5 second clip, so only looping can keep it playing.
    source->loop = true;
    source->Play();
    world.StepSeconds(1.2f);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on a disabled source must leave it silent.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
