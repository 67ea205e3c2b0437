/*
 * Start fixes both ends of the move, and Apply then places the hop on the line between them.
 */
#include "platform/tween/JumpTweener.h"

#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenShapes.h"
#include "platform/tween/ValueTweener.h"

namespace engine {

void JumpTweener::Start(TweenRecord& record) {
    start_ = access_.Read();
    if (record.relative) end_ += start_;
}

void JumpTweener::Apply(TweenRecord& /*record*/, float eased, int loop) {
    // The loop count carries the ground line onward (loop 1 at 0.5 uses 1.5), while the hop height
    // repeats.
    const Vector3 ground = TweenLerp(start_, end_, static_cast<float>(loop) + eased);
    access_.Set(ground + Vec3::up * TweenShapes::JumpHeight(power_, jumps_, eased));
}

}  // namespace engine
