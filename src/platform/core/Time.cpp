/*
 * Answers static clock queries from the TimeState of the current engine, so callers need no engine
 * reference. The accessors look the state up anew on each call through State(), and with no
 * current engine they share one idle state instead. Setters filter their input before storing it;
 * nothing here advances a clock.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace engine {

namespace {
TimeState& State() {
    if (Engine* engine = Engine::TryCurrent()) return engine->time();
    static TimeState idle;  // no engine: a clock that never moves
    return idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return State().smoothDeltaTime; }
// The total is kept as a double and narrowed on return. Past 131072 seconds neighbouring floats
// are 1/64 s apart, so long runs should use timeAsDouble().
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    // A zero or negative step is ignored and the earlier value stays.
    if (step > 0.0f) State().fixedDeltaTime = step;
}
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float step) {
    if (step > 0.0f) State().maximumDeltaTime = step;
}
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

}  // namespace engine
