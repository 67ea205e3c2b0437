/*
 * Moves tweens along their timelines each frame, writes their eased values and fires their
 * callbacks. AfterUpdate gives a tween well inside a loop the cheap StepArmed; otherwise Advance
 * calls Goto, and Arm then caches in TweenState what the next cheap steps need. Goto turns a
 * position into a loop and a local time, and ApplyProgress writes the value or moves a sequence's
 * children, which re-enter Goto. Code that changes a cached setting must Disarm, or the old copy
 * stays in use. Killing only marks a record dead; its slot is released when the last Busy guard
 * ends, so check alive after callbacks.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// Frame times are floats: sixty steps of 1/60 s may sum to a hair under 1 s.
constexpr double kEndEpsilon = 1e-6;
// The plain step keeps this far from a loop's end, so every frame that could
// reach the end, by the full walk's own arithmetic, takes the full walk.
constexpr double kArmMargin = 4e-6;

}  // namespace

TweenManager::TweenManager() {
    records_.reserve(64);
    AddSlot();  // slot 0, never handed out
    free_.reserve(64);
    roots_.reserve(64);
    pendingRelease_.reserve(64);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() {
    return Engine::Current().System<TweenManager>();
}

TweenManager* TweenManager::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->FindSystem<TweenManager>() : nullptr;
}

// A new block is made whenever the low eight bits of the index are zero. Index 300, for example,
// is entry 44 of block 1. The record is bound to its state and tweener storage here and keeps both
// when the slot is reused.
void TweenManager::AddSlot() {
    const auto index = static_cast<std::uint32_t>(records_.size());
    if ((index & (kBlockSize - 1)) == 0) blocks_.push_back(std::make_unique<SlotBlock>());
    SlotBlock& block = *blocks_.back();
    const std::uint32_t i = index & (kBlockSize - 1);
    records_.push_back(std::make_unique<TweenRecord>(index, block.states[i], block.tweeners[i].bytes));
}

// Reuses a released slot before growing the pool. A negative, infinite or NaN duration becomes 0,
// which Goto treats as already at its end. The returned reference survives later growth, because
// records_ holds pointers.
TweenRecord& TweenManager::Create(TweenRecord::Kind kind, const Object* target, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        AddSlot();
    }
    TweenRecord& r = *records_[index];
    r.state->alive = true;
    r.kind = kind;
    r.duration = std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0;
    // The eased value of a sequence is the clock of its children, so it starts out linear to let
    // them run at their own pace.
    if (kind == TweenRecord::Kind::Sequence) r.ease = Ease::Linear;
    if (target != nullptr) r.target = Ref<Object>(const_cast<Object*>(target));
    r.createdFrame = Time::frameCount();
    roots_.push_back(r.id());
    return r;
}

TweenRecord* TweenManager::Resolve(TweenId id) {
    // The range check must come first, since State() indexes the blocks unchecked. The generation
    // test then rejects an id whose slot has since been handed to another tween.
    if (id.index == 0 || id.index >= records_.size()) return nullptr;
    const TweenState& s = State(id.index);
    return s.alive && s.generation == id.generation ? records_[id.index].get() : nullptr;
}

const TweenRecord* TweenManager::Resolve(TweenId id) const {
    return const_cast<TweenManager*>(this)->Resolve(id);
}

TweenRecord* TweenManager::Edit(TweenId id) {
    TweenRecord* r = Resolve(id);
    // StepArmed works from copies of the ease, time mode and target made by Arm. Disarming forces
    // a full step, after which Arm copies the new settings.
    if (r != nullptr) r->state->Disarm();
    return r;
}

// Null means either a stale id, which passes silently, or a nested tween, which is warned about. A
// child's position is dictated by its sequence, so controlling it alone would put the two out of
// step.
TweenRecord* TweenManager::Root(TweenId id, const char* operation) {
    TweenRecord* r = Resolve(id);
    if (r != nullptr && r->isNested()) {
        Debug::LogWarningFormat(
            "Tween {} ignored: the tween plays inside a sequence, control the sequence", operation);
        return nullptr;
    }
    return r;
}

// A child that fails takes its whole sequence with it, so KillSilently climbs the parent links to
// the outermost record. Parent 0 marks a root.
TweenRecord& TweenManager::RootOf(TweenRecord& record) {
    TweenRecord* r = &record;
    while (r->parent != 0) r = records_[r->parent].get();
    return *r;
}

bool TweenManager::TargetAlive(const TweenRecord& record) const {
    // Index 0 means no target was ever bound, which counts as alive. Only a bound target that no
    // longer resolves is dead.
    return record.target.index() == 0 || record.target.Get() != nullptr;
}

// ---- frame ------------------------------------------------------------------

// Inline in the frame loop: it is the whole cost of most tweens' frames.
inline void TweenManager::StepArmed(TweenState& s, TweenRecord& r, double position) {
    if (s.target.index() != 0 && s.target.Get() == nullptr) {
        KillRecord(r, false);
        return;
    }
    // The position is stored before Apply, so a setter that reads Elapsed() sees the time its
    // value belongs to.
    s.position = position;
    // Inside the loop t is within 0..1 up to rounding; Evaluate pins the ends.
    const double t = (position - s.loopStart) * s.inverseDuration;
    const float eased =
        Easing::Evaluate(s.ease, static_cast<float>(s.backwards ? 1.0 - t : t), r.easeParams);
    try {
        s.tweener->Apply(r, eased, s.loop);
    } catch (...) {
        DropThrowing(r);
        return;
    }
    // A setter that changed the tween through a handle disarmed it; the full
    // step would fire the callback it has now.
    if (s.alive && (s.fireUpdate || s.stepEnd == 0.0)) Fire(r, &TweenRecord::onUpdate, "OnUpdate");
}

// From a catch block: logs what writing the value threw and drops the tween.
void TweenManager::DropThrowing(TweenRecord& r) {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Tween dropped: writing its value threw: {}", e.what());
    } catch (...) {
        Debug::LogError("Tween dropped: writing its value threw an unknown exception");
    }
    KillSilently(r);
}

void TweenManager::AfterUpdate() {
    Busy busy(*this);
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    const int frame = Time::frameCount();
    // Tweens made by callbacks during this pass start next frame.
    const std::size_t count = roots_.size();
    // Index the vector rather than iterate over it: callbacks can create tweens, and the growth
    // may move its storage. Entries are not removed until CompactRoots after the loop, so the
    // indices stay valid.
    for (std::size_t i = 0; i < count; ++i) {
        const TweenId id = roots_[i];
        TweenState& s = State(id.index);
        // A tween killed between frames may already have given its slot to a new one, which has
        // its own entry in roots_. Without this test the new tween would advance twice in a frame.
        if (s.generation != id.generation) continue;
        // Armed (alive, a playing root, inside a loop) and staying in the loop;
        // a disarmed stepEnd of 0 is below any position. Unchanged time changes nothing.
        const double next = s.position + (s.unscaled ? unscaled : scaled);
        if (next < s.stepEnd) {
            if (next != s.position) StepArmed(s, *records_[id.index], next);
            continue;
        }
        if (!s.alive || s.nested) continue;
        TweenRecord& r = *records_[id.index];
        if (!r.playing || r.complete) continue;
        if (r.createdFrame == frame && !r.started) continue;
        Advance(r, r.unscaled ? unscaled : scaled);
    }
    // Sweeping has to wait for the end of the pass, as it shifts the entries the loop is indexing.
    if (rootsStale_) CompactRoots();
}

// After a full step of a root tween: arms the plain step when the tween sits
// inside a loop that the next frames may continue in.
void TweenManager::Arm(TweenRecord& r) {
    TweenState& s = *r.state;
    s.Disarm();
    // Sequences stay on the full step because they have children to move. An unstarted tween does
    // too, since Goto must still wait out its delay, call Start and fire OnStart.
    if (!s.alive || s.nested || r.kind != TweenRecord::Kind::Tweener || r.tweener == nullptr ||
        !r.started || r.complete || !r.playing || !(r.duration > 0.0)) {
        return;
    }
    const double active = s.position - r.delay;
    if (active < 0.0) return;
    const double k = std::floor(active / r.duration);
    if (k >= static_cast<double>(std::numeric_limits<int>::max() - 1)) return;
    // Loops count from 0, so with 3 loops the last one has k = 2. An endless tween has no last
    // loop.
    const bool last = r.loops >= 0 && k + 1.0 >= static_cast<double>(r.loops);
    const double loopStart = r.delay + k * r.duration;
    // With a delay of 1, a duration of 2, 3 loops and position 4, active is 3 and k is 1. The loop
    // then runs from 3 to 5 and stepEnd is 4.999996: a frame reaching 4.9 is a plain step with t =
    // 0.95, one reaching 5 goes through Goto. The last loop ends kEndEpsilon early because Goto
    // already counts that point as the end.
    const double loopEnd = last ? r.span() - kEndEpsilon : loopStart + r.duration;
    const double stepEnd = loopEnd - kArmMargin;
    // Too close to the loop's end, or a loop shorter than the margin: the tween stays disarmed and
    // the next frame takes the full step.
    if (!(stepEnd > s.position)) return;

    const int loop = static_cast<int>(k);
    s.loopStart = loopStart;
    s.inverseDuration = 1.0 / r.duration;
    s.tweener = r.tweener;
    s.target = r.target;
    s.loop = r.loopType == LoopType::Incremental ? loop : 0;
    s.ease = r.ease;
    s.unscaled = r.unscaled;
    s.backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    s.fireUpdate = static_cast<bool>(r.onUpdate);
    // A nonzero stepEnd is what marks the tween as armed, so it is set only after the fields
    // StepArmed reads are filled in.
    s.stepEnd = stepEnd;
}

void TweenManager::Advance(TweenRecord& root, double delta) {
    // Checked before moving, so a tween whose target has died fires no further callbacks, OnKill
    // included.
    if (!TargetAlive(root)) {
        KillRecord(root, false);
        return;
    }
    try {
        Goto(root, root.state->position + delta);
    } catch (...) {
        DropThrowing(root);
        return;
    }
    // Complete is read after the callbacks have run: a Restart from OnComplete clears it, and the
    // tween then plays again instead of being killed. The caller's Busy guard keeps the record
    // valid even if a callback killed it.
    if (root.state->alive && root.complete && root.autoKill) KillRecord(root, true);
    Arm(root);
}

// Moves a tween to `position` on its own timeline (delay included), writing
// its value and firing the callbacks it passes on the way.
void TweenManager::Goto(TweenRecord& r, double position) {
    TweenState& s = *r.state;
    s.Disarm();
    const double span = r.span();
    // Time beyond the end is dropped here. MoveChildren relies on this to bring a child exactly to
    // its end when a frame overshoots it.
    position = std::clamp(position, 0.0, span);
    const bool finite = r.loops >= 0;
    const double active = position - r.delay;
    // An endless zero-length tween would loop for ever within one frame.
    const bool ended =
        r.duration <= 0.0 || (finite && active >= r.duration * r.loops - kEndEpsilon);
    // Nothing to do unless it moves, or sits at its end without having completed (rewound, zero
    // length).
    if (r.started && position == s.position && (r.complete || !ended)) return;
    // Kept to tell the direction of travel, since the stored position is overwritten next.
    const double previous = s.position;
    s.position = position;

    if (position < r.delay) {
        // Only a sequence playing backwards takes a started tween back into its delay.
        if (r.started && position < previous) {
            // Started stays set, so playing forward again neither calls the tweener's Start nor
            // fires OnStart a second time.
            r.complete = false;
            r.stepsDone = 0;
            ApplyProgress(r, 0, 0.0);
        }
        return;
    }
    if (!r.started) {
        // Set before the callback, so OnStart cannot change the delay or loops of a timeline that
        // is already under way.
        r.started = true;
        if (!TargetAlive(r)) {
            KillSilently(r);
            return;
        }
        if (r.tweener != nullptr) r.tweener->Start(r);
        Fire(r, &TweenRecord::onStart, "OnStart");
        if (!r.state->alive) return;
    }

    int loop;
    double local;
    int steps;
    // The end needs its own case. With a duration of 2 and 3 loops, active 6 would give floor(6 /
    // 2) = 3, a fourth loop at local time 0. Here it becomes loop 2 at local time 2 with 3 steps
    // done, so the end value is written.
    if (ended) {
        const int loopCount = finite ? r.loops : 1;
        loop = std::max(0, loopCount - 1);
        local = r.duration;
        steps = loopCount;
    } else {
        const double k = std::floor(active / r.duration);
        // Capped before the cast, as an endless tween with a tiny duration could exceed the int
        // range.
        loop =
            static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        local = active - k * r.duration;
        steps = loop;
    }

    // The value is written before the callbacks below, so they see the object in its new state.
    // False means the tween died on the way.
    if (!ApplyProgress(r, loop, local)) return;
    Fire(r, &TweenRecord::onUpdate, "OnUpdate");
    if (!r.state->alive) return;
    // One long frame can cross several loops: with a duration of 1, going from 0.5 to 3.2 fires
    // OnStepComplete three times, but OnUpdate only once.
    while (r.stepsDone < steps) {
        ++r.stepsDone;
        Fire(r, &TweenRecord::onStepComplete, "OnStepComplete");
        if (!r.state->alive) return;
    }
    // When a sequence plays backwards the count drops, so loops passed again going forward fire
    // again.
    r.stepsDone = std::min(r.stepsDone, steps);
    if (ended) {
        if (!r.complete) {
            // Set before firing, so the callback sees IsComplete() as true and a Restart made
            // inside it is not overwritten afterwards.
            r.complete = true;
            Fire(r, &TweenRecord::onComplete, "OnComplete");
        }
    } else {
        r.complete = false;
    }
}

// Returns false once the tween is dead, and callers must then leave it alone. A lost target on a
// child drops the whole sequence, because KillSilently acts on the root.
bool TweenManager::ApplyProgress(TweenRecord& r, int loop, double local) {
    if (r.kind == TweenRecord::Kind::Callback) return true;
    if (!TargetAlive(r)) {
        KillSilently(r);
        return false;
    }
    // A zero-length tween goes straight to t = 1. For Yoyo, odd loops are mirrored before easing,
    // so two loops finish at loop 1 with t = 1 evaluated as 0, back at the start value.
    const double t = r.duration > 0.0 ? std::clamp(local / r.duration, 0.0, 1.0) : 1.0;
    const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float eased =
        Easing::Evaluate(r.ease, static_cast<float>(backwards ? 1.0 - t : t), r.easeParams);
    if (r.kind == TweenRecord::Kind::Sequence) {
        // The ease bends the children's clock: in a sequence of 4 seconds, an eased value of 0.25
        // puts them at second 1.
        SequenceTo(r, loop, static_cast<double>(eased) * r.duration);
    } else if (r.tweener != nullptr) {
        r.tweener->Apply(r, eased, r.loopType == LoopType::Incremental ? loop : 0);
    }
    return r.state->alive;
}

void TweenManager::SequenceTo(TweenRecord& seq, int loop, double time) {
    if (loop > seq.sequenceLoop) {
        // Finish the pass under way before starting the next one.
        if (seq.loopType == LoopType::Yoyo) {
            // A Yoyo pass ends where it turns round: even passes at the full duration, odd ones at
            // 0. The next pass carries on from there, so no rewind is needed.
            MoveChildren(seq, seq.sequenceLoop % 2 == 1 ? 0.0 : seq.duration);
        } else {
            MoveChildren(seq, seq.duration);
            if (!seq.state->alive) return;
            // Rewound latest first, so where several children drive the same value, the earliest
            // child's start value is the one left standing.
            for (std::size_t i = seq.children.size(); i-- > 0;) {
                if (TweenRecord* c = Resolve(seq.children[i])) Rewind(*c);
            }
            seq.sequenceTime = 0.0;
        }
        if (!seq.state->alive) return;
    }
    seq.sequenceLoop = loop;
    MoveChildren(seq, time);
}

void TweenManager::MoveChildren(TweenRecord& seq, double time) {
    const double from = seq.sequenceTime;
    seq.sequenceTime = time;
    if (time >= from) {
        for (std::size_t i = 0; i < seq.children.size(); ++i) {
            TweenRecord* c = Resolve(seq.children[i]);
            // Finished children are skipped, so they do not write over a later child's value.
            // Those not yet reached wait.
            if (c == nullptr || c->complete || c->sequenceStart > time) continue;
            // With one child spanning 0 to 1 and the next 1 to 2, a step to 1.1 clamps the first
            // to its end and puts the second at 0.1, so the handover loses no time.
            Goto(*c, time - c->sequenceStart);
            // Any child's callback may kill the sequence, and its remaining children must not move
            // after that.
            if (!seq.state->alive) return;
        }
    } else {
        // Backwards, latest first, so the earliest child writes last.
        for (std::size_t i = seq.children.size(); i-- > 0;) {
            TweenRecord* c = Resolve(seq.children[i]);
            if (c == nullptr || !c->started) continue;
            const double local = time - c->sequenceStart;
            // The sequence has gone back past this child's beginning, so it returns to its start
            // value without callbacks and can play again.
            if (local < 0.0) {
                Rewind(*c);
            } else {
                Goto(*c, local);
            }
            if (!seq.state->alive) return;
        }
    }
}

// Back to the start without callbacks: the start values are written again and
// the tween (or every child) may play and fire once more.
void TweenManager::Rewind(TweenRecord& r) {
    r.state->position = 0.0;
    r.state->Disarm();
    // A tween still in its delay has written nothing, so resetting the position is enough. For the
    // others started stays set: the start values are kept and OnStart does not fire again.
    if (!r.started) return;
    r.stepsDone = 0;
    r.complete = false;
    if (r.kind == TweenRecord::Kind::Sequence) {
        for (std::size_t i = r.children.size(); i-- > 0;) {
            if (TweenRecord* c = Resolve(r.children[i])) Rewind(*c);
        }
        r.sequenceTime = 0.0;
        r.sequenceLoop = 0;
    } else if (r.kind == TweenRecord::Kind::Tweener) {
        ApplyProgress(r, 0, 0.0);
    }
}

// An exception from a callback is logged and goes no further, so the step in progress carries on
// and the tween lives.
void TweenManager::Fire(TweenRecord& r, TweenCallback TweenRecord::*callback, const char* name) {
    TweenCallback& slot = r.*callback;
    if (!slot) return;
    // Run a moved-out copy: the callback may replace itself through a handle.
    const std::uint32_t generation = r.state->generation;
    TweenCallback running = std::move(slot);
    try {
        running();
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Tween {} callback threw: {}", name, e.what());
    } catch (...) {
        Debug::LogErrorFormat("Tween {} callback threw an unknown exception", name);
    }
    // Put the callback back only if it installed no replacement and the slot still belongs to the
    // same tween.
    if (r.state->generation == generation && !(r.*callback)) r.*callback = std::move(running);
}

// ---- controls -----------------------------------------------------------------

void TweenManager::CompleteRecord(TweenRecord& r) {
    if (r.infinite()) return;  // an endless tween has no end to go to
    try {
        // Goes through the normal step, so a tween that has not begun still gets its OnStart, and
        // each loop not yet counted fires OnStepComplete before OnComplete.
        Goto(r, r.span());
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Tween dropped: writing its value threw: {}", e.what());
        KillSilently(r);
    }
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenRecord* r = Root(id, "Kill");
    if (r == nullptr) return;
    // The guard must outlive the last use of r: completing can run callbacks that kill this very
    // tween, and its slot may not be recycled before the alive check below.
    Busy busy(*this);
    if (complete) CompleteRecord(*r);
    if (r->state->alive) KillRecord(*r, true);
}

void TweenManager::Complete(TweenId id) {
    TweenRecord* r = Root(id, "Complete");
    if (r == nullptr) return;
    Busy busy(*this);
    CompleteRecord(*r);
    // With auto-kill off, the finished tween stays active and can be restarted.
    if (r->state->alive && r->complete && r->autoKill) KillRecord(*r, true);
}

void TweenManager::SetPlaying(TweenId id, bool playing) {
    if (TweenRecord* r = Root(id, playing ? "Play" : "Pause")) {
        r->playing = playing;
        // An armed tween is stepped without a look at playing, so a pause takes effect only
        // through disarming.
        r->state->Disarm();
    }
}

void TweenManager::Restart(TweenId id) {
    TweenRecord* r = Root(id, "Restart");
    if (r == nullptr) return;
    Busy busy(*this);
    try {
        Rewind(*r);
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Tween dropped: writing its value threw: {}", e.what());
        KillSilently(*r);
        return;
    }
    // A paused or finished tween plays again too. The position is back at 0, so the delay is
    // waited out once more.
    r->playing = true;
}

bool TweenManager::MakeFrom(TweenId id) {
    TweenRecord* r = Resolve(id);
    if (r == nullptr) return false;
    // The tweener's own MakeFrom comes last because it changes the record; the checks before it
    // must have passed. A child of a sequence is accepted as long as it has not started.
    if (r->started || r->kind != TweenRecord::Kind::Tweener || r->tweener == nullptr ||
        !r->tweener->MakeFrom(*r)) {
        Debug::LogWarning(
            "Tween From() ignored: only a value tween that has not started can play from its end "
            "value");
        return false;
    }
    return true;
}

// A nested tween answers for its outermost sequence, since only the root's playing flag is
// consulted by the frame loop.
bool TweenManager::IsPlaying(TweenId id) const {
    const TweenRecord* r = Resolve(id);
    if (r == nullptr) return false;
    while (r->parent != 0) r = records_[r->parent].get();
    return r->playing && !r->complete;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int killed = 0;
    // The count is fixed up front, so tweens created by OnComplete or OnKill callbacks survive the
    // sweep.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord* r = Resolve(roots_[i]);
        if (r == nullptr || r->isNested()) continue;
        if (complete) CompleteRecord(*r);
        if (r->state->alive) KillRecord(*r, true);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Object& target, bool complete) {
    Busy busy(*this);
    // Compared with each root's own target: a sequence is found by the object bound to it, not by
    // those its children use.
    const Ref<Object> key(const_cast<Object*>(&target));
    int killed = 0;
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord* r = Resolve(roots_[i]);
        if (r == nullptr || r->isNested() || !(r->target == key)) continue;
        if (complete) CompleteRecord(*r);
        if (r->state->alive) KillRecord(*r, true);
        ++killed;
    }
    return killed;
}

int TweenManager::Complete(const Object& target) {
    Busy busy(*this);
    const Ref<Object> key(const_cast<Object*>(&target));
    int completed = 0;
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord* r = Resolve(roots_[i]);
        // Endless tweens have no end to jump to, so they are passed over and not counted.
        if (r == nullptr || r->isNested() || r->infinite() || !(r->target == key)) continue;
        CompleteRecord(*r);
        if (r->state->alive && r->complete && r->autoKill) KillRecord(*r, true);
        ++completed;
    }
    return completed;
}

bool TweenManager::IsTweening(const Object& target) const {
    const Ref<Object> key(const_cast<Object*>(&target));
    for (const TweenId id : roots_) {
        const TweenRecord* r = Resolve(id);
        // Paused tweens and those still in their delay count as tweening; a finished one kept
        // alive does not.
        if (r != nullptr && !r->isNested() && r->target == key && !r->complete) return true;
    }
    return false;
}

// Has to resolve each entry, because roots_ may hold killed or nested tweens until the next sweep.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const TweenId id : roots_) {
        const TweenRecord* r = Resolve(id);
        if (r != nullptr && !r->isNested()) ++n;
    }
    return n;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (const TweenId id : roots_) {
        const TweenRecord* r = Resolve(id);
        if (r != nullptr && !r->isNested() && r->playing && !r->complete) ++n;
    }
    return n;
}

// ---- sequences ------------------------------------------------------------------

bool TweenManager::AddToSequence(TweenId sequence, TweenId child, Placement placement, double at) {
    TweenRecord* seq = Resolve(sequence);
    TweenRecord* c = Resolve(child);
    if (seq == nullptr || seq->kind != TweenRecord::Kind::Sequence) return false;
    if (c == nullptr) {
        Debug::LogWarning("Sequence: a tween that is no longer active cannot be added");
        return false;
    }
    // A nested sequence is closed as well: its parent's duration was worked out from its span when
    // it was added, and would not follow a later change.
    if (c == seq || seq->started || seq->isNested() || c->started || c->isNested()) {
        Debug::LogError(
            "Sequence: tweens can only be added to a sequence that has not started, "
            "and only tweens that have not started and are in no other sequence");
        return false;
    }
    // An endless child would give the sequence an infinite duration, and nothing could be appended
    // after it.
    if (c->loops < 0) {
        Debug::LogWarning(
            "Sequence: a tween inside a sequence cannot loop for ever; it plays once");
        c->loops = 1;
    }
    // With a duration of 3 and the last child inserted at 2, Append starts at 3, Join at 2 and
    // Insert at the given time, with negative times raised to 0.
    double start = seq->duration;
    if (placement == Placement::Join) start = seq->lastInsert;
    if (placement == Placement::Insert) start = std::max(0.0, at);
    c->parent = seq->index;
    // From here the frame loop passes over the child's entry in roots_ and only the sequence moves
    // it.
    c->state->nested = true;
    c->state->Disarm();
    rootsStale_ = true;
    c->sequenceStart = start;
    seq->lastInsert = start;
    // The span includes the child's delay and loops and is read only once, which is why those
    // settings are refused after joining. An Insert that ends earlier leaves the duration alone.
    seq->duration = std::max(seq->duration, start + c->span());
    seq->children.push_back(c->id());
    return true;
}

void TweenManager::AddInterval(TweenId sequence, double interval) {
    TweenRecord* seq = Resolve(sequence);
    if (seq == nullptr || seq->kind != TweenRecord::Kind::Sequence) return;
    if (seq->started) {
        Debug::LogError("Sequence: intervals can only be added before the sequence starts");
        return;
    }
    // Only the end moves, so the next Append starts later while a Join still lines up with the
    // last child added.
    seq->duration += std::max(0.0, interval);
}

TweenRecord* TweenManager::AddCallback(TweenId sequence, Placement placement, double at) {
    TweenRecord* seq = Resolve(sequence);
    if (seq == nullptr || seq->kind != TweenRecord::Kind::Sequence) return nullptr;
    // A callback is a child of zero length, so Goto treats it as ended as soon as the sequence
    // reaches its start. The caller fills in the callback on the returned record.
    TweenRecord& c = Create(TweenRecord::Kind::Callback, nullptr, 0.0f);
    if (!AddToSequence(sequence, c.id(), placement, at)) {
        // A refused callback is still a root tween, so it is killed to give its slot back.
        KillRecord(c, false);
        return nullptr;
    }
    return &c;
}

// ---- lifetime -------------------------------------------------------------------

void TweenManager::MarkDead(TweenRecord& r) {
    r.state->alive = false;
    r.state->Disarm();
    if (!r.isNested()) rootsStale_ = true;
    for (const TweenId id : r.children) {
        if (TweenRecord* c = Resolve(id)) MarkDead(*c);
    }
}

void TweenManager::KillRecord(TweenRecord& r, bool fireOnKill) {
    // A second kill must stop here, or the slot would be queued twice and end up in free_ twice.
    if (!r.state->alive) return;
    Busy busy(*this);
    MarkDead(r);
    pendingRelease_.push_back(r.index);
    // Fired after marking, so inside OnKill the tween is already inactive and killing it again
    // does nothing. Only this record was queued; Release takes the children along.
    if (fireOnKill) Fire(r, &TweenRecord::onKill, "OnKill");
}

void TweenManager::Release(TweenRecord& r) {
    for (const TweenId id : r.children) {
        if (id.index == 0 || id.index >= records_.size()) continue;
        TweenRecord& c = *records_[id.index];
        // Compares generations instead of using Resolve, which would refuse these children because
        // MarkDead has already cleared alive.
        if (c.state->generation == id.generation) Release(c);
    }
    r.Reset();
    TweenState& s = *r.state;
    // Raising the generation turns old ids stale. It is saved before the state is wiped, and 0 is
    // skipped when the counter wraps.
    const std::uint32_t generation = s.generation + 1;
    s = TweenState{};
    s.generation = generation == 0 ? 1 : generation;
    free_.push_back(r.index);
}

void TweenManager::FlushReleases() {
    // Releasing runs destructors of captured state, which may kill more tweens.
    ++busy_;
    // The index is popped before releasing, since a release may queue more. The raised busy_ keeps
    // guards taken meanwhile from re-entering here; this loop picks up what they add.
    while (!pendingRelease_.empty()) {
        const std::uint32_t index = pendingRelease_.back();
        pendingRelease_.pop_back();
        Release(*records_[index]);
    }
    --busy_;
}

void TweenManager::CompactRoots() {
    rootsStale_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        const TweenId id = roots_[i];
        const TweenState& s = State(id.index);
        // Survivors are shifted down in place, which keeps creation order and so the order in
        // which tweens advance.
        if (s.alive && !s.nested && s.generation == id.generation) roots_[kept++] = id;
    }
    roots_.resize(kept);
}

}  // namespace engine
