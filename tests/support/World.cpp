/*
 * Ticks an engine with times from a virtual clock, so tests advance by frames and not by real
 * time.
 */
#include "support/World.h"

#include <cmath>

namespace testing_support {

World::World(std::uint32_t seed, float frameStep)
    : log_(std::make_unique<LogCapture>()),
      engine_(std::make_unique<engine::Engine>(engine::EngineOptions{seed})),
      clock_(frameStep) {}

World::~World() {
    // The engine goes first, so lines logged during its shutdown still reach the capture.
    engine_.reset();
    log_.reset();
}

int World::AddScene(std::string name, engine::SceneBuilder builder) {
    return engine_->AddToBuild(std::move(name), std::move(builder));
}

void World::LoadScene(std::string_view name) {
    engine::SceneManager::LoadScene(name);
    Step();
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick(clock_.Next());
}

void World::StepSeconds(float seconds) {
    // The small margin absorbs rounding: 0.2 s at 1/60 gives 12 frames, not 13.
    const int frames = static_cast<int>(std::ceil(seconds / clock_.step() - 1e-4));
    Step(frames);
}

bool World::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Steps before asking, so at least one frame runs even if done already holds.
        Step();
        if (done()) return true;
    }
    return false;
}

}  // namespace testing_support
