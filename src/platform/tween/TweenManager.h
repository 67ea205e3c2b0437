#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

// Runs every tween of one engine. Tweens live in pooled records addressed by
// generational ids; a finished or killed tween's id goes stale, so handles to
// it turn inert instead of dangling.
//
// Frame: AfterUpdate (after Update and the routines, before LateUpdate)
// advances each root tween by Time::deltaTime(), or Time::unscaledDeltaTime()
// for unscaled ones. A tween made during a frame first advances on the next
// one, so it lasts its duration from the frame it was made in. Sequences move
// their children: each child gets exactly the part of the frame's time that
// falls within its span, so a sequence neither loses nor gains time where one
// child hands over to the next.
//
// Most frames of a tween lie inside one of its loops; for those the step
// touches only the tween's line of the dense TweenState array and its
// tweener, and costs nothing in the number of other tweens (see TweenState).
//
// A tween whose target is destroyed is dropped silently: no callback, no log.
// Exceptions thrown by callbacks are logged and the tween goes on; one thrown
// while writing a value is logged and drops the tween.
class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;

    // The current engine's manager, made on first use.
    static TweenManager& Get();
    // The current engine's manager if one exists (else null; nothing is made).
    static TweenManager* Find();

    void AfterUpdate() override;
    // Before the animators (100), so an animator sees this frame's tweened values.
    int phaseOrder() const override { return 0; }

    // A fresh root tween, playing, bound to `target` when given.
    TweenRecord& Create(TweenRecord::Kind kind, const Object* target, float duration);
    template <class T, class... Args>
    TweenId CreateTweener(const Object* target, float duration, Args&&... args) {
        TweenRecord& record = Create(TweenRecord::Kind::Tweener, target, duration);
        record.EmplaceTweener<T>(std::forward<Args>(args)...);
        return record.id();
    }

    // Null for a stale id.
    TweenRecord* Resolve(TweenId id);
    const TweenRecord* Resolve(TweenId id) const;
    // Resolve for changing a tween's settings: its next frame takes the full
    // step, which sees the change.
    TweenRecord* Edit(TweenId id);

    // Controls of root tweens; on a tween inside a sequence they warn and do nothing.
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void SetPlaying(TweenId id, bool playing);
    void Restart(TweenId id);
    bool MakeFrom(TweenId id);
    bool IsPlaying(TweenId id) const;

    int KillAll(bool complete);
    int Kill(const Object& target, bool complete);
    int Complete(const Object& target);
    bool IsTweening(const Object& target) const;
    int ActiveCount() const;   // live root tweens, paused and kept-after-completion ones included
    int PlayingCount() const;  // live root tweens that are playing and not finished

    // Sequence building, before the sequence first plays.
    enum class Placement { Append, Join, Insert };
    bool AddToSequence(TweenId sequence, TweenId child, Placement placement, double at);
    void AddInterval(TweenId sequence, double interval);
    TweenRecord* AddCallback(TweenId sequence, Placement placement, double at);

    // Records made so far (the pool only grows).
    std::size_t poolSize() const { return records_.size() - 1; }

private:
    // Slots come in blocks that never move, so a record's state and tweener
    // stay put while callbacks grow the pool.
    static constexpr std::uint32_t kBlockShift = 8;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockShift;
    // A tweener's first line holds what a small one touches per step.
    struct alignas(64) TweenerSlot {
        std::byte bytes[TweenRecord::kTweenerCapacity];
    };
    struct SlotBlock {
        TweenState states[kBlockSize];
        TweenerSlot tweeners[kBlockSize];
    };
    TweenState& State(std::uint32_t index) {
        return blocks_[index >> kBlockShift]->states[index & (kBlockSize - 1)];
    }
    const TweenState& State(std::uint32_t index) const {
        return blocks_[index >> kBlockShift]->states[index & (kBlockSize - 1)];
    }
    void AddSlot();

    // Callbacks may kill tweens, their own included: records are released only
    // when no manager code is running on them.
    class Busy {
    public:
        explicit Busy(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
        ~Busy() {
            if (--manager_.busy_ == 0) manager_.FlushReleases();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& manager_;
    };

    TweenRecord* Root(TweenId id, const char* operation);
    TweenRecord& RootOf(TweenRecord& record);
    bool TargetAlive(const TweenRecord& record) const;

    // Timeline. Each returns with the record possibly killed: callers check `alive`.
    void Advance(TweenRecord& root, double delta);
    // The plain step of an armed root tween (position inside a loop); see TweenState.
    void StepArmed(TweenState& state, TweenRecord& record, double position);
    void Arm(TweenRecord& root);
    void DropThrowing(TweenRecord& record);
    void Goto(TweenRecord& record, double position);
    bool ApplyProgress(TweenRecord& record, int loop, double local);
    void SequenceTo(TweenRecord& sequence, int loop, double time);
    void MoveChildren(TweenRecord& sequence, double time);
    void Rewind(TweenRecord& record);
    void CompleteRecord(TweenRecord& record);

    void Fire(TweenRecord& record, TweenCallback TweenRecord::*callback, const char* name);
    void MarkDead(TweenRecord& record);
    void KillRecord(TweenRecord& record, bool fireOnKill);
    void KillSilently(TweenRecord& record) { KillRecord(RootOf(record), false); }
    void Release(TweenRecord& record);
    void FlushReleases();
    void CompactRoots();

    // Declared before the records: a record's tweener lives in a block.
    std::vector<std::unique_ptr<SlotBlock>> blocks_;
    std::vector<std::unique_ptr<TweenRecord>>
        records_;  // slot 0 stays unused so an all-zero id is null
    std::vector<std::uint32_t> free_;
    std::vector<TweenId> roots_;  // root tweens in creation order
    bool rootsStale_ = false;     // a root died or joined a sequence: sweep roots_ after the frame
    std::vector<std::uint32_t> pendingRelease_;
    int busy_ = 0;
};

}  // namespace engine
