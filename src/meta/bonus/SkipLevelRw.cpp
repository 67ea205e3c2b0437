/*
 * Restarts the interstitial clock through the AdManager, if one exists.
 */
#include "meta/bonus/SkipLevelRw.h"

#include "services/AdManager.h"

void SkipLevelRw::SkipLevel() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
}
