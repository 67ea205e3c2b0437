#pragma once
#include "platform/core/Behaviour.h"

namespace engine {

class Canvas;
class Graphic;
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
    // The canvas walks ask these of every component below them; a virtual
    // call each instead of a cast.
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }
    virtual bool IsPointerHandler() const { return true; }
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}

protected:
    UIBehaviour() = default;
};

// A component's UI role, or null, through the virtual calls above.
inline UIBehaviour* UIBehaviourOf(const Component& component) {
    Behaviour* b = component.asBehaviour();
    return b != nullptr ? b->AsUIBehaviour() : nullptr;
}
inline Graphic* GraphicOf(const Component& component) {
    UIBehaviour* ui = UIBehaviourOf(component);
    return ui != nullptr ? ui->AsGraphic() : nullptr;
}
inline Canvas* CanvasOf(const Component& component) {
    UIBehaviour* ui = UIBehaviourOf(component);
    return ui != nullptr ? ui->AsCanvas() : nullptr;
}

}  // namespace engine
