#include "app/demo/BillArc.h"

namespace demo {

Vector3 BillArc::PositionAt(float t) const {
    return engine::LerpUnclamped(from, to, t) + Vec3::up * (4.0f * height * t * (1.0f - t));
}

void BillArc::Start() { Place(); }

void BillArc::Update() {
    if (duration > 0.0f) phase = Mathf::Repeat(phase + Time::deltaTime() / duration, 1.0f);
    Place();
}

void BillArc::Place() {
    // Nose up on the way up, down on the way down, turning as it goes.
    const float pitch = (0.5f - phase) * 50.0f;
    transform().SetPositionAndRotation(PositionAt(phase), Euler(0.0f, spin * phase, pitch));
}

}  // namespace demo
