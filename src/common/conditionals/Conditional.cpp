/*
 * Builds pooled steps and drives their updates. Private helpers take a step from the module, point
 * it at one of the module's updaters and fill in the fields for that kind of step. The static
 * factories then start it, while the Then forms only link it through Chain. From there Update
 * moves the step on, trying the cancel condition first and otherwise handing over to the updater.
 * Taking or starting a step needs a living module; without one, TheModule throws.
 */
#include "common/conditionals/Conditional.h"

#include <functional>
#include <utility>

#include "common/conditionals/ConditionalsModule.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"

namespace Ambergrid::Modules {

namespace {

ConditionalsModule& TheModule() {
    ConditionalsModule* module = ConditionalsModule::Instance();
    if (module == nullptr)
        throw engine::MissingReferenceError("the conditionals module was destroyed");
    return *module;
}

// A fresh step from the pool with its updater set; not started.
Conditional& Take(IConditionalUpdater& (*pick)(ConditionalsModule&)) {
    ConditionalsModule& module = TheModule();
    Conditional& c = module.Dequeue();
    // Updaters belong to the module and are shared between steps, so anything particular to one
    // step has to live in the Conditional itself.
    c.updater = &pick(module);
    return c;
}

Conditional& Start(Conditional& c) {
    TheModule().StartConditional(c);
    return c;
}

IConditionalUpdater& WaitTime(ConditionalsModule& m) {
    return m.waitTimeUpdater;
}
IConditionalUpdater& WaitFrame(ConditionalsModule& m) {
    return m.waitFrameUpdater;
}
IConditionalUpdater& IfStep(ConditionalsModule& m) {
    return m.ifUpdater;
}
IConditionalUpdater& WhileStep(ConditionalsModule& m) {
    return m.whileUpdater;
}
IConditionalUpdater& RepeatStep(ConditionalsModule& m) {
    return m.repeatUpdater;
}

Conditional::Condition ScaledClockBelow(float seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    return [end] { return engine::Time::timeAsDouble() < end; };
}

// The steps shared by the first-step forms (Wait, If, ...) and their Then forms.
Conditional& TimeStep(float seconds) {
    Conditional& c = Take(WaitTime);
    c.f = seconds;
    return c;
}
Conditional& FrameStep(int frames) {
    Conditional& c = Take(WaitFrame);
    c.i = frames;
    return c;
}
Conditional& ConditionStep(IConditionalUpdater& (*pick)(ConditionalsModule&), Conditional::Condition condition) {
    Conditional& c = Take(pick);
    c.cond = std::move(condition);
    return c;
}

}  // namespace

// A generation of 0 is raised to 1, because ConditionalHandle::Get treats 0 as null and would
// never resolve the step.
Conditional::Conditional(int conditionalId, std::uint32_t slot, std::uint32_t generation)
    : id(conditionalId), slot_(slot), generation_(generation != 0 ? generation : 1) {}

// The step is started before the caller's setters run, so a chained Do or OnComplete changes a
// step the module already has.
Conditional& Conditional::Wait(float seconds) { return Start(TimeStep(seconds)); }

Conditional& Conditional::WaitFrames(int frames) { return Start(FrameStep(frames)); }

Conditional& Conditional::If(Condition condition) { return Start(ConditionStep(IfStep, std::move(condition))); }

Conditional& Conditional::While(Condition condition) {
    return Start(ConditionStep(WhileStep, std::move(condition)));
}

Conditional& Conditional::Repeat(float timeStep, int repetitions, Action action) {
    Conditional& c = Take(RepeatStep);
    c.f = timeStep;
    c.f1 = timeStep;
    c.i = repetitions;
    c.act = std::move(action);
    return Start(c);
}

// The first run happens before a step is taken, so an exception from it reaches the caller and
// starts nothing. With repetitions at 3, one run happens here and Repeat gets 2. Any value below
// 2, even 0 or less, still runs the action once; the zero-frame wait then gives the caller a real
// step to chain setters on.
Conditional& Conditional::RepeatNow(float timeStep, int repetitions, Action action) {
    action();
    if (repetitions < 2) return WaitFrames(0);
    return Repeat(timeStep, repetitions - 1, std::move(action));
}

// Runs as a While step whose condition reads the scaled clock itself, so UnscaledTime does not
// change its length.
Conditional& Conditional::For(float seconds) { return Start(ConditionStep(WhileStep, ScaledClockBelow(seconds))); }

// There is one slot for each callable: a second Do replaces the first action, and OnComplete and
// CancelIf behave the same way.
Conditional& Conditional::Do(Action action) {
    act = std::move(action);
    return *this;
}

Conditional& Conditional::OnComplete(Action action) {
    onComplete = std::move(action);
    return *this;
}

Conditional& Conditional::CancelIf(Condition condition) {
    cancelCond = std::move(condition);
    return *this;
}

Conditional& Conditional::UnscaledTime(bool unscaled) {
    unscaledTime = unscaled;
    return *this;
}

Conditional& Conditional::SuppressExceptions(bool suppress) {
    suppressExceptions = suppress;
    return *this;
}

Conditional& Conditional::Debug(bool enabled) {
    debug = enabled;
    return *this;
}

// The separate owned flag tells a step whose owner was destroyed from one that never had an owner,
// since the reference compares equal to null in both cases. Passing null unties the step.
Conditional& Conditional::OwnedBy(const engine::Object* ownerObject) {
    owner = const_cast<engine::Object*>(ownerObject);
    owned = ownerObject != nullptr;
    return *this;
}

Conditional& Conditional::Cancel() {
    SetIsDone(true);
    return *this;
}

Conditional& ConditionalExtensions::ThenWait(Conditional& c, float seconds) { return c.Chain(TimeStep(seconds)); }

Conditional& ConditionalExtensions::ThenWaitFrames(Conditional& c, int frames) { return c.Chain(FrameStep(frames)); }

Conditional& ConditionalExtensions::ThenIf(Conditional& c, Conditional::Condition condition) {
    return c.Chain(ConditionStep(IfStep, std::move(condition)));
}

Conditional& ConditionalExtensions::ThenWhile(Conditional& c, Conditional::Condition condition) {
    return c.Chain(ConditionStep(WhileStep, std::move(condition)));
}

Conditional& ConditionalExtensions::ThenFor(Conditional& c, float seconds) {
    return c.Chain(ConditionStep(WhileStep, ScaledClockBelow(seconds)));
}

// The owner is copied at this moment, so OwnedBy must come before the Then call; setting it later
// on this step does not reach c. Returning c makes further setters apply to the new step.
Conditional& Conditional::Chain(Conditional& c) {
    c.owner = owner;
    c.owned = owned;
    next = &c;
    return c;
}

void Conditional::Update() {
    // Checked before the updater, so an update in which the cancel condition turns true makes no
    // further progress on the step.
    if (cancelCond && cancelCond()) {
        SetIsDone(true);
        return;
    }
    // The updater is set by Take and cleared by ResetState, so a step that was reset must not be
    // updated until it is taken again.
    updater->Update(*this);
}

const Conditional::Condition& Conditional::RequireCondition() const {
    if (!cond) throw std::bad_function_call();
    return cond;
}

void Conditional::SetIsDone(bool done) {
    isDone_ = done;
    if (debug) engine::Debug::Log(done ? "IsDone: True" : "IsDone: False");
}

// Every per-use field must be cleared here, or it leaks into the next use: a leftover cancelCond,
// for instance, would be tested by Update and could end an unrelated step. The id, slot and
// generation stay; handles go stale through Retire, not through this reset.
void Conditional::ResetState() {
    debug = false;
    isDone_ = false;
    suppressExceptions = false;
    updater = nullptr;
    next = nullptr;
    cond = nullptr;
    act = nullptr;
    cancelCond = nullptr;
    onComplete = nullptr;
    f = -1.0f;
    f1 = -1.0f;
    i = -1;
    unscaledTime = false;
    owner.Reset();
    owned = false;
}

// The flag is read on each call, so UnscaledTime can still take effect after the step has started.
float Conditional::FrameTimeStep() const {
    return unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

}  // namespace Ambergrid::Modules
