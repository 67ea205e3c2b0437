/*
 * Start copies the angles once; Update then advances and writes back only that copy.
 */
#include "run/movement/Rotate.h"

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += 100.0f * Time::deltaTime();
    transform().SetEulerAngles(angle);
}
