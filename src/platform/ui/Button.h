#pragma once
#include "platform/core/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace engine {

// Clicked when the pointer is pressed and released on it (or a child that
// takes no clicks itself) while it is interactable.
class Button : public Selectable {
public:
    Button() = default;
    ~Button() override;

    CallbackList<> onClick;

    // What a click does: invoke onClick when active and interactable.
    void Press();

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
