/*
 * Chooses the next button to tap on the screens around a run. AnswerPopUps works from the front
 * panel backwards, StartLevel buys an upgrade before playing, and FinishLevelEnd weighs the claim
 * against continue. Taps go ahead only when the finger reports that the button can be pressed, so
 * a call may do nothing and be repeated on a later frame. The flags and tried_ hold what was
 * already attempted, and Reset clears them for a new level.
 */
#include "autoplay/ScreenPlayer.h"

#include <algorithm>

#include "arcade_idle/houses/ArcadeIdleHouseOffer.h"
#include "meta/bonus/ChestHandler.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/level_end/SliderPinMove.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/start/IncrementalButton.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "platform/ui/Button.h"
#include "run/input/InputManager.h"
#include "shop/ShopManager.h"

namespace autoplay {

namespace {

// An object that is active itself still counts as hidden while one of its parents is inactive.
bool Shown(const GameObject* go) { return go != nullptr && go->activeInHierarchy(); }

// Taps the button when a person could press it now.
bool TapIf(Finger& finger, engine::Button* button) {
    if (!finger.CanPress(button)) return false;
    finger.Tap(*button);
    return true;
}

// The pin's best reward.
constexpr int kBestMultiplier = 4;

}  // namespace

void ScreenPlayer::Reset() {
    tried_.clear();
    upgradeBought_ = false;
    claimTried_ = false;
}

bool ScreenPlayer::Tried(engine::Button* button) const {
    return std::find(tried_.begin(), tried_.end(), Ref<engine::Button>(button)) != tried_.end();
}

// A video offer: watched once when a video is there, declined otherwise or
// when the video did not pay out.
bool ScreenPlayer::TapOffer(BotContext& bot, engine::Button* accept, engine::Button* decline) {
    if (accept != nullptr && bot.videoReady && !Tried(accept) && bot.finger.CanPress(accept)) {
        // The offer is noted before the tap, so if its panel is still open on a later call, the
        // decline button is used instead of asking for the same video again.
        tried_.emplace_back(accept);
        bot.finger.Tap(*accept);
        return true;
    }
    return TapIf(bot.finger, decline);
}

bool ScreenPlayer::AnswerPopUps(BotContext& bot) {
    LevelView& v = bot.view;
    Finger& finger = bot.finger;
    // Top-most first: the map, the chests, the shop's offer and the shop, the naming.
    if (TapIf(finger, v.mapDone.Get()) || TapIf(finger, v.mapClose.Get())) return true;
    // An open chest panel ends the search here even when nothing could be tapped, so the panels
    // behind it are left alone.
    if (ChestHandler* chests = v.chests.Get(); chests != nullptr && Shown(&chests->gameObject())) {
        // One chest is opened per call while keys remain. With no keys, or no chest that can be
        // pressed, the panel is closed.
        if (chests->KeyCount() > 0) {
            for (const Ref<engine::Button>& chest : v.chestButtons) {
                if (TapIf(finger, chest.Get())) return true;
            }
        }
        return TapIf(finger, v.chestsClose.Get());
    }
    if (OfferPanel* offer = v.shopOffer.Get(); offer != nullptr && Shown(&offer->gameObject())) {
        return TapIf(finger, v.shopOfferLose.Get());
    }
    if (ShopManager* shop = v.shop.Get(); shop != nullptr && Shown(shop->shopCanvas.Get())) {
        return TapIf(finger, v.shopClose.Get());
    }
    if (CharacterNamer* namer = v.namer.Get(); namer != nullptr && Shown(namer->nameCanvas.Get())) {
        return TapIf(finger, v.namerClose.Get());
    }
    if (ArcadeIdleHouseOffer* offer = v.offer.Get(); offer != nullptr && Shown(&offer->gameObject())) {
        // A sale: for the video's price when one can be watched.
        return TapOffer(bot, offer->sellRwButton.Get(), offer->sellButton.Get());
    }
    for (const PopUpButtons& popUp : v.idlePopUps) {
        // The first pop-up shown decides the result, and later ones wait until it is gone.
        if (popUp.Shown()) return TapOffer(bot, popUp.accept.Get(), popUp.decline.Get());
    }
    return false;
}

bool ScreenPlayer::StartLevel(BotContext& bot) {
    LevelView& v = bot.view;
    if (!upgradeBought_) {
        IncrementalButton* cheapest = nullptr;
        for (const Ref<IncrementalButton>& upgrade : v.upgrades) {
            IncrementalButton* u = upgrade.Get();
            // Upgrades that are too dear or cannot be pressed are passed over, and the cheapest of
            // the rest is kept. With a wallet of 100 and prices of 120, 80 and 50, the one for 50
            // is bought. Equal prices keep the earlier one.
            if (u == nullptr || u->GetCurrentPrice() > bot.wallet || !bot.finger.CanPress(u->button.Get())) continue;
            if (cheapest == nullptr || u->GetCurrentPrice() < cheapest->GetCurrentPrice()) cheapest = u;
        }
        if (cheapest != nullptr) {
            // At most one upgrade is bought per level. When none qualifies the flag stays false
            // and play is tapped in the same call.
            upgradeBought_ = true;
            bot.finger.Tap(*cheapest->button);
            return true;
        }
    }
    return TapIf(bot.finger, v.play.Get());
}

bool ScreenPlayer::FinishLevelEnd(BotContext& bot) {
    LevelView& v = bot.view;
    if (!Shown(v.levelEnd != nullptr ? &v.levelEnd->gameObject() : nullptr)) return false;
    if (!claimTried_ && bot.videoReady && bot.finger.CanPress(v.claim.Get())) {
        const SliderPinMove* pin = v.pin.Get();
        // The claim waits for the pin to show 4; without a pin it is tapped at once.
        if (pin == nullptr || pin->Multiplier() == kBestMultiplier) {
            claimTried_ = true;
            bot.finger.Tap(*v.claim);
            return true;
        }
        // Returning here keeps continue from being tapped while the pin is still moving towards
        // its best reward.
        return false;
    }
    // While a video is ready and the claim is untried, continue is held back even if the claim
    // cannot be pressed yet.
    return (claimTried_ || !bot.videoReady) && TapIf(bot.finger, v.continueButton.Get());
}

}  // namespace autoplay
