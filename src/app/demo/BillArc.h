#pragma once
#include "platform/Prelude.h"

namespace demo {

// Flies its object from one hand to the other along a parabola, over and
// over: the demo's stand-in for the run's bill transfer.
class BillArc : public Behaviour {
public:
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    float height = 1.5f;    // above the straight line at the middle of the flight
    float duration = 1.0f;  // seconds per flight
    float phase = 0.0f;     // 0..1 of the flight at start
    float spin = 360.0f;    // degrees of yaw per flight

    // Where the bill is at `t` (0..1) of its flight.
    Vector3 PositionAt(float t) const;

    void Start() override;
    void Update() override;

private:
    void Place();
};

}  // namespace demo
