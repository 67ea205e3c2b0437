/*
 * Keeps the pointer, selection and interactable flags of a control and shows the resulting state
 * on its target graphic. Pointer and selection callbacks change a flag, then call
 * RefreshTransition, which reduces the flags to one state and passes it to DoStateTransition for a
 * tint or a sprite. Select only asks the event system; selected_ itself changes in OnSelect and
 * OnDeselect. OnEnable adds the control to the canvas system, and registered_ tells OnDisable and
 * the destructor whether it still has to be removed.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

Selectable::~Selectable() {
    if (!registered_) return;
    // Reached only when OnDisable has not already removed the control. The engine or the canvas
    // system may be gone by now, so both are looked up with a null check.
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<CanvasSystem>()) system->Remove(*this);
    }
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    // Drops a press in progress, so switching back on does not show the control as pressed.
    if (!interactable_) pointerDown_ = false;
    RefreshTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && groups_.Gather(gameObject()).interactable;
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

void Selectable::SetImage(Image* image) {
    targetGraphic = image;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The order of these tests is the priority. A held press dragged off the control shows as
    // Selected or Normal, and as Pressed again when the pointer returns, because leaving does not
    // clear pointerDown_.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!isActiveAndEnabled()) return;
    Engine::Current().System<EventSystem>().SetSelectedGameObject(&gameObject());
}

void Selectable::OnSelect() {
    selected_ = true;
    RefreshTransition();
}

void Selectable::OnDeselect() {
    selected_ = false;
    RefreshTransition();
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    if (event.button != PointerButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    Select();
    // Needed even if the control was already selected, since the press alone changes the state.
    RefreshTransition();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    // Interactability is not checked here: a control blocked by a canvas group in mid-press must
    // still let go of the press.
    if (event.button != PointerButton::Left) return;
    pointerDown_ = false;
    RefreshTransition();
}

void Selectable::OnPointerEnter(const PointerEventData& /*event*/) {
    // Recorded even while not interactable, so the highlight is right at the first refresh after
    // the control is allowed again.
    pointerInside_ = true;
    RefreshTransition();
}

void Selectable::OnPointerExit(const PointerEventData& /*event*/) {
    pointerInside_ = false;
    RefreshTransition();
}

void Selectable::OnEnable() {
    Engine& engine = Engine::Current();
    engine.System<CanvasSystem>().Add(*this);
    engine.System<EventSystem>();
    registered_ = true;
    RefreshTransition();
}

void Selectable::OnDisable() {
    // Cleared so that enabling again does not start out pressed or highlighted; selected_ is left
    // as it is.
    pointerDown_ = false;
    pointerInside_ = false;
    if (registered_) {
        registered_ = false;
        if (auto* system = Engine::Current().FindSystem<CanvasSystem>()) system->Remove(*this);
    }
    // Back to the plain look while off.
    DoStateTransition(SelectionState::Normal);
}

void Selectable::RefreshTransition() {
    // An inactive or disabled control keeps its look, which is why OnDisable calls
    // DoStateTransition directly.
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState());
}

void Selectable::DoStateTransition(SelectionState state) {
    Graphic* target = targetGraphic.Get();
    if (target == nullptr) return;
    switch (transition) {
        case Transition::ColorTint: {
            Color tint = colors.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    tint = colors.normalColor;
                    break;
                case SelectionState::Highlighted:
                    tint = colors.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    tint = colors.pressedColor;
                    break;
                case SelectionState::Selected:
                    tint = colors.selectedColor;
                    break;
                case SelectionState::Disabled:
                    tint = colors.disabledColor;
                    break;
            }
            target->SetRendererColor(tint * colors.colorMultiplier);
            break;
        }
        case Transition::SpriteSwap: {
            auto* img = dynamic_cast<Image*>(target);
            // Swapping needs an image; other graphics stay unchanged.
            if (img == nullptr) break;
            Sprite* swap = nullptr;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    swap = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    swap = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    swap = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    swap = spriteState.disabledSprite;
                    break;
            }
            // Null, for Normal or a state with no sprite set, is passed on too, so the previous
            // state's sprite does not linger.
            img->SetOverrideSprite(swap);
            break;
        }
        case Transition::None:
        case Transition::Animation:
            break;
    }
}

}  // namespace engine
