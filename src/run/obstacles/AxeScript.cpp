#include "run/obstacles/AxeScript.h"

void AxeScript::Start() {
    if (transform().position().x <= 0.0f) return;
    // On the right the pivot moves over and the axe swings the other way.
    if (Transform* pivot = transform().parent()) {
        Vector3 p = pivot->localPosition();
        p.x = kRightPivotX;
        pivot->SetLocalPosition(p);
        pivot->SetLocalEulerAngles(Vec3::zero);
    }
    rotation = 180.0f;
}

void AxeScript::Update() {
    const float p = Mathf::PingPong(Time::time() * speed, 1.0f);
    transform().SetRotation(Euler(0.0f, Mathf::SmoothStep(0.0f, rotation, p), 0.0f));
}
