#pragma once
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenShapes.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Pushes a property away from where it started and lets it spring back
// (TweenShapes::Punch); the property ends exactly where it started. `Access`
// reads the property (`Base Read()`) and writes it as start plus an offset
// (`void Write(const Base&, Vector3)`), so one tweener serves positions, scales,
// rotations and anchored positions.
template <class Access>
class PunchTweener final : public Tweener {
public:
    PunchTweener(Access access, Vector3 punch, int vibrato, float elasticity)
        : access_(std::move(access)), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

    void Start(TweenRecord& /*record*/) override { base_ = access_.Read(); }
    void Apply(TweenRecord& /*record*/, float eased, int /*loop*/) override {
        access_.Write(base_, TweenShapes::Punch(punch_, vibrato_, elasticity_, eased));
    }

private:
    Access access_;
    typename Access::Base base_{};
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

}  // namespace engine
