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

}  // namespace

TweenManager::TweenManager() {
    records_.push_back(std::make_unique<TweenRecord>());
    records_.reserve(64);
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

TweenRecord& TweenManager::Create(TweenRecord::Kind kind, const Object* target, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::make_unique<TweenRecord>());
        records_.back()->index = index;
    }
    TweenRecord& r = *records_[index];
    r.alive = true;
    r.kind = kind;
    r.duration = std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0;
    if (kind == TweenRecord::Kind::Sequence) r.ease = Ease::Linear;
    if (target != nullptr) r.target = Ref<Object>(const_cast<Object*>(target));
    r.createdFrame = Time::frameCount();
    roots_.push_back(r.id());
    return r;
}

TweenRecord* TweenManager::Resolve(TweenId id) {
    if (id.index == 0 || id.index >= records_.size()) return nullptr;
    TweenRecord* r = records_[id.index].get();
    return r->alive && r->generation == id.generation ? r : nullptr;
}

const TweenRecord* TweenManager::Resolve(TweenId id) const {
    return const_cast<TweenManager*>(this)->Resolve(id);
}

TweenRecord* TweenManager::Root(TweenId id, const char* operation) {
    TweenRecord* r = Resolve(id);
    if (r != nullptr && r->isNested()) {
        Debug::LogWarningFormat(
            "Tween {} ignored: the tween plays inside a sequence, control the sequence", operation);
        return nullptr;
    }
    return r;
}

TweenRecord& TweenManager::RootOf(TweenRecord& record) {
    TweenRecord* r = &record;
    while (r->parent != 0) r = records_[r->parent].get();
    return *r;
}

bool TweenManager::TargetAlive(const TweenRecord& record) const {
    return record.target.index() == 0 || record.target.Get() != nullptr;
}

// ---- frame ------------------------------------------------------------------

void TweenManager::AfterUpdate() {
    Busy busy(*this);
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    const int frame = Time::frameCount();
    // Tweens made by callbacks during this pass start next frame.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord* r = Resolve(roots_[i]);
        if (r == nullptr || r->isNested() || !r->playing || r->complete) continue;
        if (r->createdFrame == frame && !r->started) continue;
        Advance(*r, r->unscaled ? unscaled : scaled);
    }
    CompactRoots();
}

void TweenManager::Advance(TweenRecord& root, double delta) {
    if (!TargetAlive(root)) {
        KillRecord(root, false);
        return;
    }
    try {
        Goto(root, root.position + delta);
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Tween dropped: writing its value threw: {}", e.what());
        KillSilently(root);
        return;
    } catch (...) {
        Debug::LogError("Tween dropped: writing its value threw an unknown exception");
        KillSilently(root);
        return;
    }
    if (root.alive && root.complete && root.autoKill) KillRecord(root, true);
}

// Moves a tween to `position` on its own timeline (delay included), writing
// its value and firing the callbacks it passes on the way.
void TweenManager::Goto(TweenRecord& r, double position) {
    const double span = r.span();
    position = std::clamp(position, 0.0, span);
    const bool finite = r.loops >= 0;
    const double active = position - r.delay;
    // An endless zero-length tween would loop for ever within one frame.
    const bool ended =
        r.duration <= 0.0 || (finite && active >= r.duration * r.loops - kEndEpsilon);
    // Nothing to do unless it moves, or sits at its end without having completed (rewound, zero
    // length).
    if (r.started && position == r.position && (r.complete || !ended)) return;
    const double previous = r.position;
    r.position = position;

    if (position < r.delay) {
        // Only a sequence playing backwards takes a started tween back into its delay.
        if (r.started && position < previous) {
            r.complete = false;
            r.stepsDone = 0;
            ApplyProgress(r, 0, 0.0);
        }
        return;
    }
    if (!r.started) {
        r.started = true;
        if (!TargetAlive(r)) {
            KillSilently(r);
            return;
        }
        if (r.tweener != nullptr) r.tweener->Start(r);
        Fire(r, &TweenRecord::onStart, "OnStart");
        if (!r.alive) return;
    }

    int loop;
    double local;
    int steps;
    if (ended) {
        const int loopCount = finite ? r.loops : 1;
        loop = std::max(0, loopCount - 1);
        local = r.duration;
        steps = loopCount;
    } else {
        const double k = std::floor(active / r.duration);
        loop =
            static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        local = active - k * r.duration;
        steps = loop;
    }

    if (!ApplyProgress(r, loop, local)) return;
    Fire(r, &TweenRecord::onUpdate, "OnUpdate");
    if (!r.alive) return;
    while (r.stepsDone < steps) {
        ++r.stepsDone;
        Fire(r, &TweenRecord::onStepComplete, "OnStepComplete");
        if (!r.alive) return;
    }
    r.stepsDone = std::min(r.stepsDone, steps);
    if (ended) {
        if (!r.complete) {
            r.complete = true;
            Fire(r, &TweenRecord::onComplete, "OnComplete");
        }
    } else {
        r.complete = false;
    }
}

bool TweenManager::ApplyProgress(TweenRecord& r, int loop, double local) {
    if (r.kind == TweenRecord::Kind::Callback) return true;
    if (!TargetAlive(r)) {
        KillSilently(r);
        return false;
    }
    const double t = r.duration > 0.0 ? std::clamp(local / r.duration, 0.0, 1.0) : 1.0;
    const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float eased =
        Easing::Evaluate(r.ease, static_cast<float>(backwards ? 1.0 - t : t), r.easeParams);
    if (r.kind == TweenRecord::Kind::Sequence) {
        SequenceTo(r, loop, static_cast<double>(eased) * r.duration);
    } else if (r.tweener != nullptr) {
        r.tweener->Apply(r, eased, r.loopType == LoopType::Incremental ? loop : 0);
    }
    return r.alive;
}

void TweenManager::SequenceTo(TweenRecord& seq, int loop, double time) {
    if (loop > seq.sequenceLoop) {
        // Finish the pass under way before starting the next one.
        if (seq.loopType == LoopType::Yoyo) {
            MoveChildren(seq, seq.sequenceLoop % 2 == 1 ? 0.0 : seq.duration);
        } else {
            MoveChildren(seq, seq.duration);
            if (!seq.alive) return;
            for (std::size_t i = seq.children.size(); i-- > 0;) {
                if (TweenRecord* c = Resolve(seq.children[i])) Rewind(*c);
            }
            seq.sequenceTime = 0.0;
        }
        if (!seq.alive) return;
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
            if (c == nullptr || c->complete || c->sequenceStart > time) continue;
            Goto(*c, time - c->sequenceStart);
            if (!seq.alive) return;
        }
    } else {
        // Backwards, latest first, so the earliest child writes last.
        for (std::size_t i = seq.children.size(); i-- > 0;) {
            TweenRecord* c = Resolve(seq.children[i]);
            if (c == nullptr || !c->started) continue;
            const double local = time - c->sequenceStart;
            if (local < 0.0) {
                Rewind(*c);
            } else {
                Goto(*c, local);
            }
            if (!seq.alive) return;
        }
    }
}

// Back to the start without callbacks: the start values are written again and
// the tween (or every child) may play and fire once more.
void TweenManager::Rewind(TweenRecord& r) {
    r.position = 0.0;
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

void TweenManager::Fire(TweenRecord& r, TweenCallback TweenRecord::*callback, const char* name) {
    TweenCallback& slot = r.*callback;
    if (!slot) return;
    // Run a moved-out copy: the callback may replace itself through a handle.
    const std::uint32_t generation = r.generation;
    TweenCallback running = std::move(slot);
    try {
        running();
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Tween {} callback threw: {}", name, e.what());
    } catch (...) {
        Debug::LogErrorFormat("Tween {} callback threw an unknown exception", name);
    }
    if (r.generation == generation && !(r.*callback)) r.*callback = std::move(running);
}

// ---- controls -----------------------------------------------------------------

void TweenManager::CompleteRecord(TweenRecord& r) {
    if (r.infinite()) return;  // an endless tween has no end to go to
    try {
        Goto(r, r.span());
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Tween dropped: writing its value threw: {}", e.what());
        KillSilently(r);
    }
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenRecord* r = Root(id, "Kill");
    if (r == nullptr) return;
    Busy busy(*this);
    if (complete) CompleteRecord(*r);
    if (r->alive) KillRecord(*r, true);
}

void TweenManager::Complete(TweenId id) {
    TweenRecord* r = Root(id, "Complete");
    if (r == nullptr) return;
    Busy busy(*this);
    CompleteRecord(*r);
    if (r->alive && r->complete && r->autoKill) KillRecord(*r, true);
}

void TweenManager::SetPlaying(TweenId id, bool playing) {
    if (TweenRecord* r = Root(id, playing ? "Play" : "Pause")) r->playing = playing;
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
    r->playing = true;
}

bool TweenManager::MakeFrom(TweenId id) {
    TweenRecord* r = Resolve(id);
    if (r == nullptr) return false;
    if (r->started || r->kind != TweenRecord::Kind::Tweener || r->tweener == nullptr ||
        !r->tweener->MakeFrom(*r)) {
        Debug::LogWarning(
            "Tween From() ignored: only a value tween that has not started can play from its end "
            "value");
        return false;
    }
    return true;
}

bool TweenManager::IsPlaying(TweenId id) const {
    const TweenRecord* r = Resolve(id);
    if (r == nullptr) return false;
    while (r->parent != 0) r = records_[r->parent].get();
    return r->playing && !r->complete;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int killed = 0;
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord* r = Resolve(roots_[i]);
        if (r == nullptr || r->isNested()) continue;
        if (complete) CompleteRecord(*r);
        if (r->alive) KillRecord(*r, true);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Object& target, bool complete) {
    Busy busy(*this);
    const Ref<Object> key(const_cast<Object*>(&target));
    int killed = 0;
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord* r = Resolve(roots_[i]);
        if (r == nullptr || r->isNested() || !(r->target == key)) continue;
        if (complete) CompleteRecord(*r);
        if (r->alive) KillRecord(*r, true);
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
        if (r == nullptr || r->isNested() || r->infinite() || !(r->target == key)) continue;
        CompleteRecord(*r);
        if (r->alive && r->complete && r->autoKill) KillRecord(*r, true);
        ++completed;
    }
    return completed;
}

bool TweenManager::IsTweening(const Object& target) const {
    const Ref<Object> key(const_cast<Object*>(&target));
    for (const TweenId id : roots_) {
        const TweenRecord* r = Resolve(id);
        if (r != nullptr && !r->isNested() && r->target == key && !r->complete) return true;
    }
    return false;
}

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
    if (c == seq || seq->started || seq->isNested() || c->started || c->isNested()) {
        Debug::LogError(
            "Sequence: tweens can only be added to a sequence that has not started, "
            "and only tweens that have not started and are in no other sequence");
        return false;
    }
    if (c->loops < 0) {
        Debug::LogWarning(
            "Sequence: a tween inside a sequence cannot loop for ever; it plays once");
        c->loops = 1;
    }
    double start = seq->duration;
    if (placement == Placement::Join) start = seq->lastInsert;
    if (placement == Placement::Insert) start = std::max(0.0, at);
    c->parent = seq->index;
    c->sequenceStart = start;
    seq->lastInsert = start;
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
    seq->duration += std::max(0.0, interval);
}

TweenRecord* TweenManager::AddCallback(TweenId sequence, Placement placement, double at) {
    TweenRecord* seq = Resolve(sequence);
    if (seq == nullptr || seq->kind != TweenRecord::Kind::Sequence) return nullptr;
    TweenRecord& c = Create(TweenRecord::Kind::Callback, nullptr, 0.0f);
    if (!AddToSequence(sequence, c.id(), placement, at)) {
        KillRecord(c, false);
        return nullptr;
    }
    return &c;
}

// ---- lifetime -------------------------------------------------------------------

void TweenManager::MarkDead(TweenRecord& r) {
    r.alive = false;
    for (const TweenId id : r.children) {
        if (TweenRecord* c = Resolve(id)) MarkDead(*c);
    }
}

void TweenManager::KillRecord(TweenRecord& r, bool fireOnKill) {
    if (!r.alive) return;
    Busy busy(*this);
    MarkDead(r);
    pendingRelease_.push_back(r.index);
    if (fireOnKill) Fire(r, &TweenRecord::onKill, "OnKill");
}

void TweenManager::Release(TweenRecord& r) {
    for (const TweenId id : r.children) {
        if (id.index == 0 || id.index >= records_.size()) continue;
        TweenRecord& c = *records_[id.index];
        if (c.generation == id.generation) Release(c);
    }
    r.Reset();
    if (++r.generation == 0) r.generation = 1;
    free_.push_back(r.index);
}

void TweenManager::FlushReleases() {
    // Releasing runs destructors of captured state, which may kill more tweens.
    ++busy_;
    while (!pendingRelease_.empty()) {
        const std::uint32_t index = pendingRelease_.back();
        pendingRelease_.pop_back();
        Release(*records_[index]);
    }
    --busy_;
}

void TweenManager::CompactRoots() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        const TweenRecord* r = Resolve(roots_[i]);
        if (r != nullptr && !r->isNested()) roots_[kept++] = roots_[i];
    }
    roots_.resize(kept);
}

}  // namespace engine
