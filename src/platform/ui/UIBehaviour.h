#pragma once
#include "platform/core/Behaviour.h"

namespace engine {

class RectTransform;
struct PointerEventData;

// Base of the UI components. A UIBehaviour that is a pointer handler takes
// presses and clicks that land on its object or on children that do not take
// them themselves (a button's label hits, the button clicks). Pointer
// down/up/enter/exit arrive through the Behaviour callbacks.
class UIBehaviour : public Behaviour {
public:
    ~UIBehaviour() override;

    // The object's RectTransform; a plain Transform is replaced by one first.
    RectTransform& rectTransform();

    UIBehaviour* AsUIBehaviour() final { return this; }
    virtual bool IsPointerHandler() const { return true; }
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}

protected:
    UIBehaviour() = default;
};

}  // namespace engine
