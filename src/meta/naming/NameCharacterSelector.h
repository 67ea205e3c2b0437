#pragma once

#include <vector>

#include "common/variables/IntVariable.h"
#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

// The couple as the naming screen shows it: one model per couple skin, of
// which only the selected skin's is shown.
class NameCharacterSelector : public engine::Behaviour {
public:
    Ambergrid::Variables::IntVariable* activeCharacterIndex = nullptr;
    std::vector<Ref<GameObject>> characters;

    BILLFOLD_REFLECT(NameCharacterSelector, activeCharacterIndex, characters)

    void SetCharacter();
};
