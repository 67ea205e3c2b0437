#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it; `graphic` (the check mark) shows while on.
class Toggle : public Selectable {
public:
    Toggle() = default;
    ~Toggle() override;

    CallbackList<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& event) override;
    void OnEnable() override;

private:
    void ShowState();

    bool isOn_ = true;
};

}  // namespace engine
