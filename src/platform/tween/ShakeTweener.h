#pragma once
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenShapes.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Jolts a property through random offsets (TweenShapes::BuildShake) and back
// to exactly where it started. The offsets are drawn from the engine's Random
// when the tween starts and kept in the record's scratch buffer. `Access` as
// for PunchTweener.
template <class Access>
class ShakeTweener final : public Tweener {
public:
    ShakeTweener(Access access, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                 bool planar)
        : access_(std::move(access)),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut),
          planar_(planar) {}

    void Start(TweenRecord& record) override {
        base_ = access_.Read();
        TweenShapes::BuildShake(record.scratch, strength_, vibrato_, randomness_, fadeOut_,
                                planar_);
    }
    void Apply(TweenRecord& record, float eased, int /*loop*/) override {
        access_.Write(base_, TweenShapes::SampleShake(record.scratch, eased));
    }

private:
    Access access_;
    typename Access::Base base_{};
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    bool planar_;
};

}  // namespace engine
