/*
 * Slides an item panel in or out and fills its picture and button text. Each part is optional: a
 * call whose widget is unset does nothing.
 */
#include "arcade_idle/popups/ArcadeIdlePopUp.h"

#include "arcade_idle/popups/PopUpSlide.h"

void ArcadeIdlePopUp::MoveIn() {
    if (popUp != nullptr) popup_slide::SlideTo(*popUp, popup_slide::kShownX);
}

void ArcadeIdlePopUp::MoveOut() {
    if (popUp != nullptr) popup_slide::SlideTo(*popUp, popup_slide::kHiddenX);
}

void ArcadeIdlePopUp::SetImage(engine::Sprite* sprite) {
    if (itemImage != nullptr) itemImage->SetSprite(sprite);
}

void ArcadeIdlePopUp::SetButtonText(std::string_view message) {
    if (buttonText != nullptr) buttonText->SetText(message);
}
