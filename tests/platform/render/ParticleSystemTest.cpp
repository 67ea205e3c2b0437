/*
 * Steps particle systems through time and checks how many particles live, where they are and which
 * state flags hold. Systems are set up inside world.Build, so their settings are in place before
 * they wake and perhaps start to play. Playing and emitting are separate states: a stopped system
 * keeps playing until its last particle dies, while pausing or clearing ends both at once. Some
 * counts are checked as ranges because rounding can leave the last particle just short of due.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "support/World.h"

using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;
using testing_support::World;

namespace {

// The flag playOnAwake must be set inside the callback, since after the system wakes it would come
// too late. The lifetime of 5 seconds means that in shorter runs nothing dies, so the count equals
// what was emitted.
ParticleSystem* MakeSystem(World& world, bool playOnAwake = true, float rate = 10.0f) {
    return world.Build([&] {
        auto* ps = world.CreateWith<ParticleSystem>("Smoke");
        ps->main.playOnAwake = playOnAwake;
        ps->main.startLifetime = 5.0f;
        ps->emission.rateOverTimeMultiplier = rate;
        return ps;
    });
}

TEST(ParticleSystemTest, EmitsAtItsRateAndStopsEmittingWhenStopped) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    world.StepSeconds(1.0f);
    // A rate of 10 over one second gives 10 particles, or 9 when the summed time steps end
    // slightly under the full second.
    EXPECT_GE(ps->particleCount(), 9);
    EXPECT_LE(ps->particleCount(), 10);

    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // live particles finish first
    const int alive = ps->particleCount();
    world.StepSeconds(1.0f);
    EXPECT_EQ(ps->particleCount(), alive);
    // The youngest particle has used one of its 5 seconds since the stop, so 4 remain, and the
    // extra 0.1 covers rounding in the steps.
    world.StepSeconds(4.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystemTest, StopAndClearEndsAtOnce) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    world.StepSeconds(0.5f);
    ASSERT_GT(ps->particleCount(), 0);
    // Clearing removes the live particles, so playing ends now. A plain Stop would have to wait
    // for them to reach the end of their 5 seconds.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemTest, PauseFreezesParticlesAndPlayResumes) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    world.StepSeconds(0.5f);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    const int count = ps->particleCount();
    // The position is copied, because a reference into the particle list would change along with
    // it and the comparisons below would prove nothing.
    const Vector3 first = ps->particles().front().position;
    world.StepSeconds(1.0f);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles().front().position, first);
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    world.StepSeconds(0.5f);
    EXPECT_GT(ps->particleCount(), count);
    EXPECT_NE(ps->particles().front().position, first);
}

TEST(ParticleSystemTest, MultipliersScaleEmissionAndDisabledEmissionLetsParticlesFinish) {
    World world;
    ParticleSystem* ps = MakeSystem(world, true, 10.0f);
    // The new rate replaces 10 before any time has passed, so the first second yields 30
    // particles, give or take the last one.
    ps->emission.rateOverTimeMultiplier = 30.0f;
    world.StepSeconds(1.0f);
    EXPECT_GE(ps->particleCount(), 29);
    EXPECT_LE(ps->particleCount(), 30);
    ps->emission.enabled = false;
    // These particles are at most one second old and live for 5, so another second removes none,
    // and an unchanged count means that none were added.
    const int count = ps->particleCount();
    world.StepSeconds(1.0f);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_TRUE(ps->isEmitting());  // playing, with its emission module off
}

TEST(ParticleSystemTest, RateOverDistanceFollowsTheEmitter) {
    World world;
    ParticleSystem* ps = MakeSystem(world, true, 0.0f);
    ps->emission.rateOverDistanceMultiplier = 2.0f;
    // The time rate is 0, so only movement emits. After this step at the starting place, ten moves
    // of one unit at 2 particles per unit give exactly 20.
    world.Step();
    for (int i = 0; i < 10; ++i) {
        ps->transform().Translate(Vector3(0.0f, 0.0f, 1.0f), engine::Space::World);
        world.Step();
    }
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST(ParticleSystemTest, ANonLoopingSystemFiresItsBurstOnceAndEnds) {
    World world;
    ParticleSystem* ps = world.Build([&] {
        auto* system = world.CreateWith<ParticleSystem>("Pop");
        system->main.loop = false;
        system->main.duration = 1.0f;
        system->main.startLifetime = 0.5f;
        system->emission.rateOverTimeMultiplier = 0.0f;
        system->emission.bursts = {{0.0f, 12}};
        return system;
    });
    world.Step();
    EXPECT_EQ(ps->particleCount(), 12);
    // The burst is now about 0.4 seconds old, within its lifetime of 0.5. The following 0.7
    // seconds bring the total to about 1.1, past both that lifetime and the duration of 1 second,
    // so the particles and the emission have ended.
    world.StepSeconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 12);
    world.StepSeconds(0.7f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    world.StepSeconds(2.0f);
    EXPECT_EQ(ps->particleCount(), 0);  // no second cycle
}

TEST(ParticleSystemTest, PlayWithChildrenAndPlayOnAwakeOff) {
    World world;
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    world.Build([&] {
        parent = world.CreateWith<ParticleSystem>("Parent");
        parent->main.playOnAwake = false;
        // Passing the parent's transform is what lets Play, Stop and SetActive on the parent reach
        // this system.
        child = world.CreateWith<ParticleSystem>("Child", &parent->transform());
        child->main.playOnAwake = false;
    });
    world.Step();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0);
    // False leaves the children out. The later Play() without an argument includes them.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->gameObject().SetActive(false);  // deactivation clears them
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

// Positions are copied out as world coordinates, because the world and its particles end with this
// function. Each call builds a new world, so the seed is the only thing that differs between runs.
std::vector<Vector3> RunAndCollect(std::uint32_t seed) {
    World world(seed);
    ParticleSystem* ps = world.Build([&] {
        auto* system = world.CreateWith<ParticleSystem>("Sparks");
        system->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
        system->main.gravityModifier = 1.0f;
        system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        return system;
    });
    world.StepSeconds(1.0f);
    std::vector<Vector3> positions;
    for (const auto& p : ps->particles()) positions.push_back(ps->WorldPosition(p));
    return positions;
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const auto a = RunAndCollect(7);
    const auto b = RunAndCollect(7);
    const auto c = RunAndCollect(8);
    // Two empty lists would be equal, so the comparison needs at least one particle to mean
    // anything.
    ASSERT_FALSE(a.empty());
    // The floats are compared without a tolerance: the same seed must repeat the whole run
    // exactly.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleSystemTest, GravityPullsWorldSpaceParticlesDown) {
    World world;
    ParticleSystem* ps = world.Build([&] {
        auto* system = world.CreateWith<ParticleSystem>("Rain");
        // With no start speed and no shape, gravity alone moves the particle, so x stays exactly
        // 0. The time rate of 0 leaves the one from Emit as the only particle.
        system->main.startSpeed = 0.0f;
        system->main.gravityModifier = 1.0f;
        system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        system->shape.enabled = false;
        system->emission.rateOverTimeMultiplier = 0.0f;
        return system;
    });
    // The move comes before Emit so that the particle starts at y = 10.
    ps->transform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    ps->Emit(1);
    world.StepSeconds(1.0f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // The exact fall after one second is 4.905. Moving in steps shifts that a little, so a fall
    // between 4 and 5.5 passes.
    EXPECT_LT(p.position.y, 10.0f - 4.0f);  // about g t^2 / 2 below
    EXPECT_GT(p.position.y, 10.0f - 5.5f);
    EXPECT_EQ(p.position.x, 0.0f);
}

}  // namespace
