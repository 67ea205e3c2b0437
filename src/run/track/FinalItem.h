#pragma once

#include "platform/Prelude.h"

// The finish decoration: shows the child for the item the player has bought.
class FinalItem : public Behaviour {
public:
    void Start() override;
};
