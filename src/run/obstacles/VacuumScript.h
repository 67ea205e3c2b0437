#pragma once

#include "platform/data/Reflect.h"
#include "run/obstacles/EatingHazard.h"

// A vacuum beside a lane that sucks in every bill passing it until the
// character reaches it.
class VacuumScript : public EatingHazard {
public:
    // The suction effect.
    Ref<GameObject> particle;

    BILLFOLD_REFLECT(VacuumScript, isTriggered)

    void Start() override;

protected:
    void Eat(Stack& bill) override;
    void Neutralise() override;
};
