/*
 * Moves a position along a spiral by adding a computed offset to the place read at Start.
 */
#include "platform/tween/SpiralTweener.h"

#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenShapes.h"

namespace engine {

void SpiralTweener::Start(TweenRecord& /*record*/) {
    start_ = access_.Read();
}

void SpiralTweener::Apply(TweenRecord& record, float eased, int /*loop*/) {
    // The offset is added to start_, not to the current position, so offsets don't pile up.
    access_.Set(start_ + TweenShapes::Spiral(axis_, mode_, speed_, frequency_, depth_,
                                             static_cast<float>(record.duration), eased));
}

}  // namespace engine
