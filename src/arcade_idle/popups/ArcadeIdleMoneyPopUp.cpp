/*
 * Slides the money panel between its shown and hidden x positions, doing nothing without a panel.
 */
#include "arcade_idle/popups/ArcadeIdleMoneyPopUp.h"

#include "arcade_idle/popups/PopUpSlide.h"

void ArcadeIdleMoneyPopUp::MoveIn() {
    if (popUp != nullptr) popup_slide::SlideTo(*popUp, popup_slide::kShownX);
}

void ArcadeIdleMoneyPopUp::MoveOut() {
    if (popUp != nullptr) popup_slide::SlideTo(*popUp, popup_slide::kHiddenX);
}
