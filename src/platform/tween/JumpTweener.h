#pragma once
#include "platform/core/Math.h"
#include "platform/tween/TransformAccess.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Moves to an end position in `jumps` hops of height `power` along the
// space's up axis (TweenShapes::JumpHeight); lands exactly on the end.
class JumpTweener final : public Tweener {
public:
    JumpTweener(PositionAccess access, Vector3 end, float power, int jumps)
        : access_(access), end_(end), power_(power), jumps_(jumps) {}

    void Start(TweenRecord& record) override;
    void Apply(TweenRecord& record, float eased, int loop) override;

private:
    PositionAccess access_;
    Vector3 start_{0.0f};
    Vector3 end_;
    float power_;
    int jumps_;
};

}  // namespace engine
