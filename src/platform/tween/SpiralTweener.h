/*
 * Holds the settings of a spiral move and the position it is measured from. The settings come in
 * at construction, while the start is read when Start runs, which must come before Apply.
 */
#pragma once
#include "platform/core/Math.h"
#include "platform/tween/TransformAccess.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Spirals a position about an axis through its start (TweenShapes::Spiral).
class SpiralTweener final : public Tweener {
public:
    SpiralTweener(PositionAccess access, Vector3 axis, SpiralMode mode, float speed,
                  float frequency, float depth)
        : access_(access),
          axis_(axis),
          mode_(mode),
          speed_(speed),
          frequency_(frequency),
          depth_(depth) {}

    void Start(TweenRecord& record) override;
    void Apply(TweenRecord& record, float eased, int loop) override;

private:
    PositionAccess access_;
    // Stays zero until Start reads the real position.
    Vector3 start_{0.0f};
    Vector3 axis_;
    SpiralMode mode_;
    float speed_;
    float frequency_;
    float depth_;
};

}  // namespace engine
