/*
 * Ends one use of a pooled tween record and prepares it for the next, destroying the tweener
 * before the other fields return to their defaults.
 */
#include "platform/tween/TweenRecord.h"

namespace engine {

void TweenRecord::DestroyTweener() {
    if (tweener == nullptr) return;
    engine::Tweener* t = tweener;
    // Cleared before the destructor runs, so a nested call finds null and returns at once.
    tweener = nullptr;
    if (tweenerOnHeap_) {
        delete t;
    } else {
        // Placement new built it in borrowed storage, so just the destructor runs.
        t->~Tweener();
    }
    tweenerOnHeap_ = false;
}

void TweenRecord::Reset() {
    DestroyTweener();
    kind = Kind::Tweener;
    delay = 0.0;
    duration = 0.0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::OutQuad;
    easeParams = {};
    relative = false;
    unscaled = false;
    autoKill = true;
    playing = true;
    started = false;
    complete = false;
    stepsDone = 0;
    createdFrame = 0;
    target.Reset();
    parent = 0;
    sequenceStart = 0.0;
    children.clear();
    lastInsert = 0.0;
    sequenceTime = 0.0;
    sequenceLoop = 0;
    onStart.Reset();
    onUpdate.Reset();
    onStepComplete.Reset();
    onComplete.Reset();
    onKill.Reset();
    curve.Clear();
    scratch.clear();
}

}  // namespace engine
