#pragma once
#include "platform/tween/TweenControls.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

// A cheap, copyable handle to a pooled tween (or sequence). Default-constructed
// it refers to nothing; once its tween is gone it is inert.
class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenControls(id) {}

    // Forgets the tween (does not kill it).
    void Reset() { id_ = {}; }
};

}  // namespace engine
