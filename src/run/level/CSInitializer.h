#pragma once

#include "common/modules/SingletonBehaviour.h"
#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class IntVariable;
}

// App-wide set-up, once per launch: frame rate, the variable table, the
// session's first level, and a save of the variables after every scene load.
class CSInitializer : public Ambergrid::Singletons::SingletonBehaviour<CSInitializer> {
public:
    Ambergrid::Variables::IntVariable* sessionFirstLevel = nullptr;

    void Awake() override;

private:
    ScopedConnection sceneLoaded_;
};
