#pragma once

#include <vector>

#include "common/modules/SingletonBehaviour.h"
#include "platform/Prelude.h"
#include "run/movement/MyEnvironment.h"

// Picks the scenery for the level (a new set every five levels) and keeps it
// across scene loads while the set stays the same.
class EnvironmentController : public Ambergrid::Singletons::SingletonBehaviour<EnvironmentController> {
public:
    // Indexed by the MyEnvironments value.
    std::vector<MyEnvironment> myEnvironment;
    MyEnvironments currentEnvironment = MyEnvironments::None;
    Ref<GameObject> currentObjects;
    int environmentChangePerLevel = 5;

    void Awake() override;
    void AutoEnvironmentChange();
    void SetEnvironment(MyEnvironments environment);
};
