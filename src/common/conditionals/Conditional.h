#pragma once
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/InlineFunction.h"

namespace Ambergrid::Modules {

class IConditionalUpdater;

// A pooled step that waits (a time, some frames, a condition) and then runs an
// action, optionally followed by a chained step:
//   Conditional::Wait(0.5f).Do([this] { Close(); });
//   Conditional::Repeat(0.1f, 2, pulse);
// The reference a factory returns is for chaining its setters; the object goes
// back to the pool once the step finishes and then serves the next caller. To
// keep a step past the call, keep a ConditionalHandle (it converts from the
// reference): a stale handle turns inert instead of reaching the next user.
// Actions and conditions keep small captures inline, so starting a step
// allocates nothing.
class Conditional {
public:
    using Action = engine::InlineFunction<void()>;
    using Condition = engine::InlineFunction<bool()>;

    // `slot` is the step's place in its module, for handles; `generation`
    // its first use (never 0).
    Conditional(int id, std::uint32_t slot, std::uint32_t generation = 1);
    Conditional(const Conditional&) = delete;
    Conditional& operator=(const Conditional&) = delete;

    // Factories: each takes a step from the pool and starts it at once.
    static Conditional& Wait(float seconds);
    static Conditional& WaitFrames(int frames);
    static Conditional& If(Condition cond);
    static Conditional& While(Condition cond);
    static Conditional& Repeat(float timeStep, int repetitions, Action act);
    // Runs act now, then repeats it (repetitions - 1) more times.
    static Conditional& RepeatNow(float timeStep, int repetitions, Action act);
    // While the scaled clock is below (now + seconds).
    static Conditional& For(float seconds);

    // Setters; each returns this step so calls chain.
    Conditional& Do(Action action);
    Conditional& OnComplete(Action action);
    Conditional& CancelIf(Condition condition);
    Conditional& UnscaledTime(bool unscaled);
    Conditional& SuppressExceptions(bool suppress);
    Conditional& Debug(bool enabled);
    // Ties the step (and the steps chained after it) to an engine object: once
    // that object is destroyed the chain is dropped without running anything,
    // so actions that capture a component never run after it is gone.
    Conditional& OwnedBy(const engine::Object* ownerObject);
    // Finished without its action; onComplete and next still follow at the
    // module's next update.
    Conditional& Cancel();

    // One update: the cancel condition, else the updater.
    void Update();
    // The condition of an If or While step; an empty one throws
    // std::bad_function_call, so it fails like any failing condition.
    const Condition& RequireCondition() const;

    bool isDone() const { return isDone_; }
    void SetIsDone(bool done);
    // Back to the fresh state of a pooled step.
    void ResetState();
    // Ends this use of the object: handles taken so far go stale. `next` is
    // the generation of its next use, one no handle has seen.
    void Retire(std::uint32_t next) { generation_ = next; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    // This frame's time step, unscaled when asked for.
    float FrameTimeStep() const;

    int id;
    bool suppressExceptions = false;
    IConditionalUpdater* updater = nullptr;
    Conditional* next = nullptr;
    Condition cond;
    Action act;
    Condition cancelCond;
    Action onComplete;
    float f = -1.0f;   // seconds left (Wait, Repeat)
    float f1 = -1.0f;  // repeat period
    int i = -1;        // frames (WaitFrames) or repetitions (Repeat) left
    bool unscaledTime = false;
    bool debug = false;
    engine::Ref<engine::Object> owner;
    bool owned = false;

    // An owned step whose owner is gone.
    bool IsOrphaned() const { return owned && owner == nullptr; }

private:
    friend class ConditionalExtensions;
    // Makes c this step's next, passing the owner on.
    Conditional& Chain(Conditional& c);

    bool isDone_ = false;
    std::uint32_t slot_;
    std::uint32_t generation_;  // never 0: an all-zero handle is null
};

// Chaining (each takes the step c and returns the new step): a step built like
// the factory of the same name, not started, stored as c's next (replacing an
// earlier next) and started when c finishes.
class ConditionalExtensions {
public:
    static Conditional& ThenWait(Conditional& c, float seconds);
    static Conditional& ThenWaitFrames(Conditional& c, int frames);
    static Conditional& ThenIf(Conditional& c, Conditional::Condition cond);
    static Conditional& ThenWhile(Conditional& c, Conditional::Condition cond);
    // The window is fixed now: it ends `seconds` from now on the scaled clock.
    static Conditional& ThenFor(Conditional& c, float seconds);
};

}  // namespace Ambergrid::Modules
