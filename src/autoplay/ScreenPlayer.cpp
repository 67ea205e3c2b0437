#include "autoplay/ScreenPlayer.h"

#include <algorithm>
#include <cmath>

#include "arcade_idle/houses/ArcadeIdleHouseOffer.h"
#include "meta/bonus/ChestHandler.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/level_end/SliderPinMove.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/start/IncrementalButton.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "run/input/InputManager.h"
#include "shop/ShopManager.h"

namespace autoplay {

namespace {

bool Shown(const GameObject* go) { return go != nullptr && go->activeInHierarchy(); }

// The pin's best reward.
constexpr int kBestMultiplier = 4;

}  // namespace

bool SlidIn(const PopUpButtons& popUp) {
    const GameObject* panel = popUp.panel.Get();
    if (!Shown(panel)) return false;
    const engine::RectTransform* slide = popUp.slide.Get();
    return slide == nullptr || std::fabs(slide->anchoredPosition().x) < 1.0f;
}

void ScreenPlayer::Reset() {
    tried_.clear();
    upgradeBought_ = false;
    claimTried_ = false;
}

bool ScreenPlayer::Tried(const engine::Button* button) const {
    return std::find(tried_.begin(), tried_.end(), button) != tried_.end();
}

// A video offer: watched once when a video is there, declined otherwise or
// when the video did not pay out.
bool ScreenPlayer::TapOffer(BotContext& bot, engine::Button* accept, engine::Button* decline) {
    if (accept != nullptr && bot.videoReady && !Tried(accept) && bot.finger.CanPress(accept)) {
        tried_.push_back(accept);
        bot.finger.Tap(*accept);
        return true;
    }
    if (bot.finger.CanPress(decline)) {
        bot.finger.Tap(*decline);
        return true;
    }
    return false;
}

bool ScreenPlayer::AnswerPopUps(BotContext& bot) {
    LevelView& v = bot.view;
    Finger& finger = bot.finger;
    // Top-most first: the map, the chests, the shop's offer and the shop, the naming.
    if (finger.CanPress(v.mapDone.Get())) return finger.Tap(*v.mapDone), true;
    if (finger.CanPress(v.mapClose.Get())) return finger.Tap(*v.mapClose), true;
    if (ChestHandler* chests = v.chests.Get(); chests != nullptr && Shown(&chests->gameObject())) {
        if (chests->KeyCount() > 0) {
            for (const Ref<engine::Button>& chest : v.chestButtons) {
                if (finger.CanPress(chest.Get())) return finger.Tap(*chest), true;
            }
        }
        if (finger.CanPress(v.chestsClose.Get())) return finger.Tap(*v.chestsClose), true;
        return false;
    }
    if (OfferPanel* offer = v.shopOffer.Get(); offer != nullptr && Shown(&offer->gameObject())) {
        return finger.CanPress(v.shopOfferLose.Get()) && (finger.Tap(*v.shopOfferLose), true);
    }
    if (ShopManager* shop = v.shop.Get(); shop != nullptr && Shown(shop->shopCanvas.Get())) {
        return finger.CanPress(v.shopClose.Get()) && (finger.Tap(*v.shopClose), true);
    }
    if (CharacterNamer* namer = v.namer.Get(); namer != nullptr && Shown(namer->nameCanvas.Get())) {
        return finger.CanPress(v.namerClose.Get()) && (finger.Tap(*v.namerClose), true);
    }
    if (ArcadeIdleHouseOffer* offer = v.offer.Get(); offer != nullptr && Shown(&offer->gameObject())) {
        // A sale: for the video's price when one can be watched.
        return TapOffer(bot, offer->sellRwButton.Get(), offer->sellButton.Get());
    }
    for (const PopUpButtons& popUp : v.idlePopUps) {
        if (SlidIn(popUp)) return TapOffer(bot, popUp.accept.Get(), popUp.decline.Get());
    }
    return false;
}

bool ScreenPlayer::StartLevel(BotContext& bot) {
    LevelView& v = bot.view;
    if (!upgradeBought_) {
        IncrementalButton* cheapest = nullptr;
        for (const Ref<IncrementalButton>& upgrade : v.upgrades) {
            IncrementalButton* u = upgrade.Get();
            if (u == nullptr || u->GetCurrentPrice() > bot.wallet || !bot.finger.CanPress(u->button.Get())) continue;
            if (cheapest == nullptr || u->GetCurrentPrice() < cheapest->GetCurrentPrice()) cheapest = u;
        }
        if (cheapest != nullptr) {
            upgradeBought_ = true;
            bot.finger.Tap(*cheapest->button);
            return true;
        }
    }
    if (bot.finger.CanPress(v.play.Get())) {
        bot.finger.Tap(*v.play);
        return true;
    }
    return false;
}

bool ScreenPlayer::FinishLevelEnd(BotContext& bot) {
    LevelView& v = bot.view;
    if (!Shown(v.levelEnd != nullptr ? &v.levelEnd->gameObject() : nullptr)) return false;
    if (!claimTried_ && bot.videoReady && bot.finger.CanPress(v.claim.Get())) {
        const SliderPinMove* pin = v.pin.Get();
        if (pin == nullptr || pin->Multiplier() == kBestMultiplier) {
            claimTried_ = true;
            bot.finger.Tap(*v.claim);
            return true;
        }
        return false;
    }
    if ((claimTried_ || !bot.videoReady) && bot.finger.CanPress(v.continueButton.Get())) {
        bot.finger.Tap(*v.continueButton);
        return true;
    }
    return false;
}

}  // namespace autoplay
