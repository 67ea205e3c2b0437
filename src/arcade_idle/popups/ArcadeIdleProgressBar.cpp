/*
 * Passes finished strings and a fill ratio on to the bar's widgets, skipping a widget that is not
 * assigned. Formatting and working out the ratio are left to the caller, and nothing is clamped
 * here.
 */
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"

void ArcadeIdleProgressBar::SetHouseTitle(std::string_view title) {
    if (houseTitleText != nullptr) houseTitleText->SetText(title);
}

void ArcadeIdleProgressBar::SetTargetAmount(std::string_view text) {
    if (targetAmountText != nullptr) targetAmountText->SetText(text);
}

void ArcadeIdleProgressBar::SetCurrentAmount(std::string_view text) {
    if (currentAmountText != nullptr) currentAmountText->SetText(text);
}

void ArcadeIdleProgressBar::SetFillAmount(float ratio) {
    if (fillImage != nullptr) fillImage->SetFillAmount(ratio);
}
