#pragma once

namespace engine {

class TweenRecord;

// The part of a tween that knows what it animates. It lives in the inline
// storage of its pooled record and is destroyed when the tween is recycled.
class Tweener {
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    virtual ~Tweener() = default;

    // Reads the start value from the target: the first time the tween plays,
    // after its delay, so a tween queued behind others starts from where they
    // left the target.
    virtual void Start(TweenRecord& record) = 0;
    // Writes the value for eased progress `eased` (0 at the start, 1 at the end;
    // Back and Elastic curves go beyond). `loop` is the number of finished loops
    // of an incremental tween and 0 otherwise.
    virtual void Apply(TweenRecord& record, float eased, int loop) = 0;
    // Turns the tween round so it plays from its end value to the present one,
    // and shows the from value at once. False when that means nothing for the kind.
    virtual bool MakeFrom(TweenRecord& /*record*/) { return false; }
};

}  // namespace engine
