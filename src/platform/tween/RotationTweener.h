#pragma once
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Turns a transform (world or local rotation) to Euler angles in one of the
// RotateModes, or to a quaternion the shortest way.
class RotationTweener final : public Tweener {
public:
    RotationTweener(Transform& transform, Space space, Vector3 endEuler, RotateMode mode);
    RotationTweener(Transform& transform, Space space, Quaternion end);

    void Start(TweenRecord& record) override;
    void Apply(TweenRecord& record, float eased, int loop) override;
    bool MakeFrom(TweenRecord& record) override;

private:
    Quaternion Read() const;
    void Write(Quaternion q) const;
    void Capture(bool relative);

    Transform* transform_;
    Space space_;
    RotateMode mode_;
    bool byQuaternion_;
    Vector3 endEuler_;
    Quaternion endRotation_;
    Quaternion startRotation_;
    Vector3 startEuler_{0.0f};
    Vector3 change_{0.0f};  // FastBeyond360 and LocalAxisAdd: degrees to turn
    bool captured_ = false;
    bool reversedAdd_ = false;
};

}  // namespace engine
