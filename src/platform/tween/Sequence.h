#pragma once
#include <utility>

#include "platform/tween/TweenControls.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// A tween made of tweens laid out on one timeline:
//   Sequence s = Tween::Sequence();
//   s.Append(Tween::Scale(t, 1.25f, 0.2f))
//       .Append(Tween::Scale(t, 1.0f, 0.2f).SetEase(Ease::InQuad))
//       .AppendInterval(0.5f)
//       .AppendCallback([this] { Done(); })
//       .SetLoops(-1);
// Build it in one go, before it first plays (the next frame): tweens added to
// it stop playing on their own and follow the sequence's time. Their delays
// and loops count; a nested tween may not loop for ever (it plays once). The
// sequence's own ease (Linear by default) warps its whole timeline; on yoyo
// loops the children play backwards. Callbacks added with AppendCallback and
// InsertCallback fire when the playhead passes them going forwards, once per loop.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}

    operator TweenHandle() const { return TweenHandle(id_); }  // NOLINT: a sequence is a tween

    // At the end of the sequence so far.
    Sequence& Append(const TweenHandle& tween) {
        return Add(tween, TweenManager::Placement::Append, 0.0);
    }
    // At the same start as the tween added last.
    Sequence& Join(const TweenHandle& tween) {
        return Add(tween, TweenManager::Placement::Join, 0.0);
    }
    // At `time` seconds from the sequence's start; may lengthen it.
    Sequence& Insert(float time, const TweenHandle& tween) {
        return Add(tween, TweenManager::Placement::Insert, time);
    }
    Sequence& AppendInterval(float seconds) {
        if (TweenManager* m = TweenManager::Find()) m->AddInterval(id_, seconds);
        return *this;
    }
    template <class F>
    Sequence& AppendCallback(F&& fn) {
        return AddCallback(TweenManager::Placement::Append, 0.0, std::forward<F>(fn));
    }
    template <class F>
    Sequence& InsertCallback(float time, F&& fn) {
        return AddCallback(TweenManager::Placement::Insert, time, std::forward<F>(fn));
    }

private:
    Sequence& Add(const TweenHandle& tween, TweenManager::Placement placement, double at) {
        if (TweenManager* m = TweenManager::Find())
            m->AddToSequence(id_, tween.id(), placement, at);
        return *this;
    }
    template <class F>
    Sequence& AddCallback(TweenManager::Placement placement, double at, F&& fn) {
        if (TweenManager* m = TweenManager::Find()) {
            if (TweenRecord* r = m->AddCallback(id_, placement, at))
                r->onComplete = std::forward<F>(fn);
        }
        return *this;
    }
};

}  // namespace engine
