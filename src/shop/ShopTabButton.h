#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

// A catalogue tab: `deactiveButton` is the look of the open tab (it cannot be
// pressed again), `activeButton` the pressable look of the other one.
class ShopTabButton : public engine::Behaviour {
public:
    Ref<GameObject> activeButton;
    Ref<GameObject> deactiveButton;

    BILLFOLD_REFLECT(ShopTabButton, activeButton, deactiveButton)

    void OnSelected();
    void OnDeselected();
};
