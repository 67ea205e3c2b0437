#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };

// A small CPU particle simulation: particles are born by rate over time, rate
// over distance moved and bursts, fly with their start speed under optional
// gravity and die after their lifetime. The front end draws them as
// camera-facing quads. Advanced by the RenderSystem after LateUpdate, with its
// own random stream seeded from the engine's, so runs repeat exactly.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position{0.0f};  // in simulation space
        Vector3 velocity{0.0f};
        Color color = Color::white();
        float size = 1.0f;
        float startLifetime = 1.0f;
        float remainingLifetime = 1.0f;
    };
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 30;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTimeMultiplier = 10.0f;     // particles per second
        float rateOverDistanceMultiplier = 0.0f;  // particles per unit moved
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone half-angle, degrees
        Vector3 boxSize{1.0f, 1.0f, 1.0f};
    };
    // A straight fade between two colours over each particle's life.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end = Color::white();
    };

    ParticleSystem() = default;
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // The "withChildren" forms also act on every particle system below this one.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits now, whatever the state.
    void Emit(int count);

    // Playing until stopped and every particle has died; false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& particle) const;

    // One simulation step (the RenderSystem calls it every frame).
    void Step(float deltaTime, float unscaledDeltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& action);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior stopBehavior);
    void Spawn(int count);
    void EmitForStep(float dt);

    std::vector<Particle> particles_;
    Rng rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;    // since Play, delay included
    float cycleTime_ = 0.0f;  // within the current cycle
    float rateCarry_ = 0.0f;
    float distanceCarry_ = 0.0f;
    Vector3 lastPosition_{0.0f};
    bool registered_ = false;
};

}  // namespace engine
