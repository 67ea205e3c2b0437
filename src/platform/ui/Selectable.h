#pragma once
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Image;
class Sprite;

// Tints for each state of a selectable.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Sprites for each state when the transition swaps sprites.
struct SpriteState {
    Sprite* highlightedSprite = nullptr;
    Sprite* pressedSprite = nullptr;
    Sprite* selectedSprite = nullptr;
    Sprite* disabledSprite = nullptr;
};

// Base of the controls the pointer works (buttons, toggles, input fields):
// an interactable switch, a selection and pressed/highlighted state shown on
// the target graphic. A control is interactable when its own switch and every
// canvas group above it allow it.
class Selectable : public UIBehaviour {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;
    // The target graphic when it is an image.
    Image* image() const;
    void SetImage(Image* image);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }

    // Makes this the event system's selected object.
    void Select();
    virtual void OnSelect();
    virtual void OnDeselect();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the current state on the target graphic.
    void RefreshTransition();

protected:
    Selectable() = default;
    virtual void DoStateTransition(SelectionState state);

private:
    bool interactable_ = true;
    // Asked every frame (the transition refresh).
    mutable CanvasGroup::Chain groups_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    bool registered_ = false;
};

}  // namespace engine
