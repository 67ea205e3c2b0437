/*
 * Update spins the part at a fixed speed until TurnOff hands the turning to a tween, which lowers
 * coastSpeed_ to zero and calls Spin as it goes.
 */
#include "run/obstacles/ObstacleRotateScript.h"

#include "platform/tween/Tween.h"

void ObstacleRotateScript::Update() {
    if (!isSlowingDown) Spin(speed);
}

void ObstacleRotateScript::Spin(float value) {
    // A value of 10 at the default amplifier of 20 turns 200 per second.
    transform().Rotate(Vec3::up, Time::deltaTime() * value * speedAmplifier, Space::Self);
}

void ObstacleRotateScript::TurnOff() {
    // Stops Update's own spin, which would otherwise add to the tween's.
    isSlowingDown = true;
    coastSpeed_ = speed;
    // Bound to this part: the tween and its callbacks die with it.
    slowDown_ = engine::Tween::To(
                    *this, [this] { return coastSpeed_; }, [this](float v) { coastSpeed_ = v; }, 0.0f,
                    slowDownDuration)
                    .OnUpdate([this] { Spin(coastSpeed_); });
}
