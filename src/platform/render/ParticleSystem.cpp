/*
 * Simulates particles on the CPU and registers with the RenderSystem while enabled. Play, Pause,
 * Stop and Clear only change flags, clocks and the particle list; Step does the work, ageing and
 * moving live particles before EmitForStep turns elapsed time, distance and bursts into a count
 * for Spawn. The playing_, paused_ and emitting_ flags are separate because a system may stop
 * emitting while its last particles live on. Awake must seed the random stream before Spawn draws
 * from it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/RenderSystem.h"

namespace engine {

namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
// Lower limit on the cycle length, so a zero duration cannot become the divisor in the fmod that
// wraps the cycle clock.
constexpr float kShortestCycle = 0.05f;

}  // namespace

// Removes the registration only if OnDisable has not already done so. It uses TryCurrent and null
// checks because the engine or its render system may be gone by then.
ParticleSystem::~ParticleSystem() {
    if (!registered_) return;
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<RenderSystem>()) system->Remove(*this);
    }
}

void ParticleSystem::Awake() {
    // Seeds once, so a repeated Awake does not restart the random sequence.
    if (seeded_) return;
    rng_.InitState(useAutoRandomSeed ? Random::Generator().NextUInt() : randomSeed);
    seeded_ = true;
}

void ParticleSystem::OnEnable() {
    Engine::Current().System<RenderSystem>().Add(*this);
    registered_ = true;
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    if (!registered_) return;
    registered_ = false;
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(*this);
}

// With children, this system is not visited separately; it is reached only through the list that
// GetComponentsInChildren fills.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    for (ParticleSystem* system : systems) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForSelfAndChildren(withChildren,
                       [stopBehavior](ParticleSystem& s) { s.StopSelf(stopBehavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s.particles_.clear();
        // With emission over and no particles left, nothing remains to simulate, so the system
        // counts as stopped at once.
        if (!s.emitting_) s.playing_ = false;
    });
}

// Resuming from pause keeps the clocks and carries, and a system already emitting is left alone.
// Otherwise a new run starts from zero, while particles still alive from an earlier run stay in
// the list.
void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (isEmitting()) return;
    elapsed_ = 0.0f;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    playing_ = true;
    emitting_ = true;
    // Distance emission measures from here, so movement made before Play produces no particles.
    lastPosition_ = transform().position();
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
    emitting_ = false;
    paused_ = false;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // Without clearing, the live particles finish their lives first.
    playing_ = playing_ && !particles_.empty();
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return particle.position;
    return transform().TransformPoint(particle.position);
}

void ParticleSystem::Step(float deltaTime, float unscaledDeltaTime) {
    if (!playing_ || paused_) return;
    const float dt = (main.useUnscaledTime ? unscaledDeltaTime : deltaTime) * main.simulationSpeed;
    if (dt > 0.0f) {
        // Ageing and removal come before movement, and emission comes last, so particles born in
        // this step are neither aged nor moved until the next one.
        for (Particle& p : particles_) p.remainingLifetime -= dt;
        std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

        Vector3 gravity = kGravity * main.gravityModifier;
        if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
            // Local particles store position and velocity in the transform's space, so world-down
            // gravity has to be turned into that space before it is added.
            gravity = transform().InverseTransformDirection(gravity);
        }
        for (Particle& p : particles_) {
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            if (colorOverLifetime.enabled) {
                const float age =
                    p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
                p.color = main.startColor *
                          Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, age);
            }
        }
        if (emitting_) EmitForStep(dt);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

// Advances the clocks by one step and works out how many particles are due. Only the part of the
// step that lies after the start delay counts: with a delay of 1.0 and elapsed_ at 0.9, a step of
// 0.3 leaves a dt of 0.2.
void ParticleSystem::EmitForStep(float dt) {
    // The start delay holds everything back, then the cycle clock runs.
    if (elapsed_ < main.startDelay) {
        elapsed_ += dt;
        if (elapsed_ < main.startDelay) return;
        dt = elapsed_ - main.startDelay;
    } else {
        elapsed_ += dt;
    }

    const float duration = std::max(main.duration, kShortestCycle);
    const float before = cycleTime_;
    float after = before + dt;
    bool finished = false;
    if (after >= duration && !main.loop) {
        // The last step of a non-looping run is cut at the end of the cycle. With a duration of 5
        // and before at 4.9, a step of 0.3 emits for only 0.1.
        dt = duration - before;
        after = duration;
        finished = true;
    }

    int count = 0;
    if (emission.enabled) {
        // Fractions carry over between steps so low rates still emit. At 10 per second and a dt of
        // 0.016 each step adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += std::max(0.0f, emission.rateOverTimeMultiplier) * dt;
        const Vector3 position = transform().position();
        distanceCarry_ +=
            Distance(position, lastPosition_) * std::max(0.0f, emission.rateOverDistanceMultiplier);
        const float fromRate = std::floor(rateCarry_);
        const float fromDistance = std::floor(distanceCarry_);
        rateCarry_ -= fromRate;
        distanceCarry_ -= fromDistance;
        count += static_cast<int>(fromRate) + static_cast<int>(fromDistance);
        // Bursts due in [before, after), across a cycle boundary as well.
        for (const Burst& burst : emission.bursts) {
            // With a looping duration of 5, before at 4.9 and after at 5.2, bursts from 4.9 up to
            // 5 fire through inFirst and those below 0.2 through inWrapped. The finished case also
            // admits a burst placed exactly at the end.
            const bool inFirst = burst.time >= before && burst.time < std::min(after, duration);
            const bool inWrapped = after > duration && burst.time < after - duration;
            if (inFirst || inWrapped ||
                (finished && burst.time >= before && burst.time <= duration)) {
                count += std::max(0, burst.count);
            }
        }
    }
    // Updated even with emission disabled, so distance covered meanwhile is not paid out when it
    // is enabled again.
    lastPosition_ = transform().position();

    if (finished) {
        cycleTime_ = duration;
        emitting_ = false;
    } else {
        cycleTime_ = std::fmod(after, duration);
    }
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    for (int i = 0; i < count; ++i) {
        // Particles over the limit are dropped, not carried to a later step.
        if (static_cast<int>(particles_.size()) >= main.maxParticles) break;
        Vector3 local{0.0f};
        Vector3 direction = Vec3::forward;
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere: {
                    local = rng_.insideUnitSphere() * shape.radius;
                    if (shape.shapeType == ParticleSystemShapeType::Hemisphere)
                        local.z = std::abs(local.z);
                    // A point almost at the centre has no usable direction to normalise, so a
                    // random one is drawn.
                    direction =
                        SqrMagnitude(local) > 1e-12f ? Normalize(local) : rng_.onUnitSphere();
                    break;
                }
                case ParticleSystemShapeType::Cone: {
                    // The square root spreads points evenly over the disc: a draw of 0.25 gives
                    // half the radius, which encloses a quarter of the area. The same share scales
                    // the tilt, so with an angle of 25 that particle leans 12.5 degrees.
                    const float share = std::sqrt(rng_.value());
                    const float theta = rng_.Range(0.0f, 2.0f * Mathf::PI);
                    local =
                        Vector3(std::cos(theta), std::sin(theta), 0.0f) * (share * shape.radius);
                    const float tilt = shape.angle * share * Mathf::Deg2Rad;
                    direction = Vector3(std::sin(tilt) * std::cos(theta),
                                        std::sin(tilt) * std::sin(theta), std::cos(tilt));
                    break;
                }
                case ParticleSystemShapeType::Box:
                    local = Vector3(rng_.value() - 0.5f, rng_.value() - 0.5f, rng_.value() - 0.5f) *
                            shape.boxSize;
                    break;
            }
        }
        Particle p;
        // World particles take the transform once, at birth, and then move independently of it;
        // local ones keep following it through WorldPosition.
        p.position = world ? transform().TransformPoint(local) : local;
        p.velocity =
            (world ? transform().TransformDirection(direction) : direction) * main.startSpeed;
        p.color = main.startColor;
        p.size = main.startSize;
        p.startLifetime = main.startLifetime;
        p.remainingLifetime = main.startLifetime;
        particles_.push_back(p);
    }
}

}  // namespace engine
