#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::UI {

// Base of the binders that write into one UI element; without one wired, the
// element of that type on the same object serves.
template <class TElement>
class UIBinder : public engine::Behaviour {
public:
    engine::Ref<TElement> uiElement;

    static void Reflect(engine::Reflector<UIBinder>& r) {
        r.Field("uiElement", &UIBinder::uiElement);
    }

    // Editor hook; Awake runs it too, since scenes are built in code.
    virtual void OnValidate() {
        if (uiElement == nullptr) uiElement = GetComponent<TElement>();
    }

    void Awake() override { OnValidate(); }

protected:
    UIBinder() = default;
};

}  // namespace Ambergrid::UI
