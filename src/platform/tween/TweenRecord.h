#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/path/SplineCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/InlineFunction.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Callbacks keep captures of up to 48 bytes inline (see InlineFunction).
using TweenCallback = InlineFunction<void()>;

// One pooled tween: its timing, state, callbacks and the tweener that writes
// the values. Records are reused; the vectors keep their capacity across uses
// so a steady stream of tweens does not allocate. What the frame step touches
// (the position, the generation, the tweener itself) lives apart in dense
// slot arrays of the manager: `state` and the tweener storage.
class TweenRecord {
public:
    enum class Kind : std::uint8_t { Tweener, Sequence, Callback };

    // A tweener's own state must fit in its slot storage or it is placed on the heap.
    static constexpr std::size_t kTweenerCapacity = 160;

    // `tweenerStorage`: kTweenerCapacity bytes aligned for max_align_t. Both
    // outlive the record.
    TweenRecord(std::uint32_t slot, TweenState& hot, std::byte* tweenerStorage)
        : index(slot), state(&hot), storage_(tweenerStorage) {}
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;
    ~TweenRecord() { DestroyTweener(); }

    TweenId id() const { return {index, state->generation}; }
    bool isNested() const { return parent != 0; }
    bool infinite() const { return loops < 0; }
    // The tween's whole timeline: delay plus every loop (infinite for loops -1).
    double span() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + duration * static_cast<double>(loops);
    }

    template <class T, class... Args>
    T& EmplaceTweener(Args&&... args) {
        static_assert(std::is_base_of_v<engine::Tweener, T>);
        DestroyTweener();
        if constexpr (sizeof(T) <= kTweenerCapacity && alignof(T) <= alignof(std::max_align_t)) {
            T* t = ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
            tweener = t;
            tweenerOnHeap_ = false;
            return *t;
        } else {
            T* t = new T(std::forward<Args>(args)...);
            tweener = t;
            tweenerOnHeap_ = true;
            return *t;
        }
    }
    void DestroyTweener();
    // Back to the settings of a fresh record (`state` is the manager's to reset).
    void Reset();

    // identity
    std::uint32_t index = 0;
    TweenState* state;  // position, generation, alive
    Kind kind = Kind::Tweener;

    // timing
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams;

    // settings
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;

    // state
    bool started = false;
    bool complete = false;
    int stepsDone = 0;      // finished loops
    int createdFrame = 0;   // a tween first advances on the frame after it was made
    Ref<Object> target;     // the tween dies silently with it

    // sequences
    std::uint32_t parent = 0;    // the owning sequence's slot, 0 for a root tween
    double sequenceStart = 0.0;  // where it begins on the parent's timeline
    std::vector<TweenId> children;
    double lastInsert = 0.0;    // the start of the last child added (Join uses it)
    double sequenceTime = 0.0;  // the children's time last applied
    int sequenceLoop = 0;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    engine::Tweener* tweener = nullptr;
    SplineCurve curve;             // path tweens
    std::vector<Vector3> scratch;  // shake offsets

private:
    std::byte* storage_;
    bool tweenerOnHeap_ = false;
};

}  // namespace engine
