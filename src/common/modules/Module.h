#pragma once
#include "common/modules/SingletonBehaviour.h"

namespace Ambergrid::Modules {

// A library service that lives for the whole run: the first instance of each
// module registers itself and survives scene loads; one that comes with a
// later scene destroys itself. Each module says what it does in its hooks.
template <class T>
class Module : public Singletons::SingletonBehaviour<T> {
public:
    void Awake() override { this->SetupInstance(true); }

    void OnEnable() override = 0;
    void OnDisable() override = 0;
    void Update() override = 0;
    void LateUpdate() override = 0;
};

}  // namespace Ambergrid::Modules
