/*
 * Turns enable switches and routine requests into calls on the engine, which runs the callbacks
 * and the routine scheduler.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine* engine = Engine::TryCurrent();
    // The new flag is kept, but no callbacks run here for a destroyed behaviour or one still being
    // built.
    if (engine == nullptr || destroyed_ || pendingBuild_) return;
    if (!gameObject().activeInHierarchy()) return;
    if (enabled) {
        // Awake must come before the first OnEnable.
        if (!awoken_) engine->AwakeNow(*this);
        engine->EnableNow(*this);
    } else {
        engine->DisableNow(*this);
    }
}

// live_ makes this false until OnEnable has run, even if the switch is already on.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && live_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || destroyed_) {
        Debug::LogWarning("Routine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    // Skips the scheduler when this behaviour has no routines.
    if (routineCount_ == 0) return;
    if (Engine* engine = Engine::TryCurrent()) engine->routines().StopAll(this);
}

}  // namespace engine
