/*
 * Restarts the interstitial clock, starts the haptic pulses, hands the pin's multiplier to the
 * LevelManager and reports the claim.
 */
#include "meta/level_end/LevelCompleted3XRw.h"

#include "common/conditionals/Conditional.h"
#include "meta/level_end/SliderPinMove.h"
#include "platform/services/Haptics.h"
#include "run/level/LevelManager.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"

void LevelCompleted3XRw::GiveReward() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    Ambergrid::Modules::Conditional::Repeat(kPulseInterval, 2, [] { engine::Haptics::PlayTransient(1.0f, 1.0f); });
    // Reads the angle again, so the payout follows the pin's position at this call.
    const int multiplier = pinMove->GetMultiplier();
    if (LevelManager* level = LevelManager::Instance()) level->GainMoney(multiplier);
    Corvane::Analytics::Event("3x_rw_success", LevelCounter::Current() - 1);
}
