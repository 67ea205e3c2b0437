/*
 * Keeps the dollar balance in PlayerPrefs and the key count in a shared variable, and flies icons
 * to their counters on the HUD. Both are changed before any icon starts, so the animation is only
 * for show. SpawnUI runs every flight and calls back on arrival, which refreshes the dollar label
 * or sends the key bar away. Callbacks hold Refs, because a scene change can destroy their targets
 * first.
 */
#include "run/wallet/CollectibleUIHandler.h"

#include "platform/audio/Audio.h"
#include <string>

#include "common/conditionals/Conditional.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/hud/CanvasHandler.h"
#include "run/movement/CameraBehaviour.h"
#include "run/state/GameManager.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Variable;

void CollectibleUIHandler::Start() {
    gameManager_ = FindObjectOfType<GameManager>();
    // An amount of 0 changes nothing and plays no cue, but fills the label with the stored
    // balance.
    UpdateDollar(0);
}

void CollectibleUIHandler::Update() {
    // Space collects a key as if it had been picked up at playerHolder, projected to the screen
    // when there is a camera.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    GameManager* gm = gameManager_.Get();
    if (gm == nullptr || gm->playerHolder == nullptr) return;
    engine::Camera* cam = gm->cameraBehaviour != nullptr ? gm->cameraBehaviour->mainCam.Get() : nullptr;
    const Vector3 holder = gm->playerHolder->position();
    CollectKey(cam != nullptr ? cam->WorldToScreenPoint(holder) : holder);
}

// Reads the stored value on each call, so the preference is what counts and the member is only a
// copy. Without a stored key the result is 0.
int CollectibleUIHandler::TotalDollars() {
    if (!engine::PlayerPrefs::HasKey(kDollarsKey)) return 0;
    totalDollars = engine::PlayerPrefs::GetInt(kDollarsKey);
    return totalDollars;
}

void CollectibleUIHandler::SetTotalDollars(int value) {
    totalDollars = value;
    engine::PlayerPrefs::SetInt(kDollarsKey, value);
}

void CollectibleUIHandler::UpdateDollar(int amount) {
    SetTotalDollars(TotalDollars() + amount);
    // Money in rings a coin; money out is a purchase.
    static constexpr engine::AudioCueId kCoin{"wallet_coin"}, kPurchase{"purchase"};
    if (amount != 0) engine::Audio::PlayCue(amount > 0 ? kCoin : kPurchase);
    UpdateDollarUI();
}

void CollectibleUIHandler::UpdateDollarUI() {
    // Set before the shake check, so the number is right even while an earlier shake is still
    // running.
    if (engine::Text* label = moneyText.Get()) label->SetText(std::to_string(TotalDollars()));
    // A shake killed from outside (a scene's tween reset) never completes; its
    // stale handle must not block every later shake.
    if (dollarShakeTween.IsActive()) return;
    Transform* counter = moneyTr.Get();
    if (counter == nullptr) return;
    const Ref<CollectibleUIHandler> self(this);
    dollarShakeTween = engine::Tween::ShakeScale(*counter, kShakeDuration, 0.5f, 8, 60.0f, true).OnComplete([self] {
        // Releases the handle on completion, so the next change can shake the counter again.
        if (CollectibleUIHandler* wallet = self.Get()) wallet->dollarShakeTween.Reset();
    });
}

void CollectibleUIHandler::SpawnUI(PrefabRef image, Vector3 pos, Vector2 targetPos, float scaleFactor, Transform* parent,
                                   Action updateUI) {
    if (image == nullptr) return;
    GameObject* icon = Instantiate(*image, pos, Quaternion(1.0f, 0.0f, 0.0f, 0.0f), parent);
    auto* rect = icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        // An icon without a RectTransform can't be flown to an anchor, so it is removed rather
        // than left on screen.
        if (icon != nullptr) Object::Destroy(icon);
        return;
    }
    engine::Tween::Scale(*rect, Vector3(1.0f) * scaleFactor, kIconFlight);
    const Ref<GameObject> flying(icon);
    // Scale and move last equally long, so the icon reaches its final size as it arrives. It is
    // destroyed there, before updateUI runs.
    engine::Tween::AnchorPos(*rect, targetPos, kIconFlight).OnComplete([flying, updateUI = std::move(updateUI)] {
        if (GameObject* go = flying.Get()) Object::Destroy(go);
        if (updateUI) updateUI();
    });
}

// The repetition count sets the number of icons, not the money: 12 dollars with 3 icons credits 12
// once.
void CollectibleUIHandler::EarnDollars(Vector3 position, int amount, int repetation) {
    // Credited before any icon moves: a scene change mid-flight loses nothing.
    SetTotalDollars(TotalDollars() + amount);
    const Ref<CollectibleUIHandler> self(this);
    // Copied into the lambda, whose own mutable copy counts the icons from one repeat to the next;
    // this local stays 0.
    int i = 0;
    Conditional::RepeatNow(kIconInterval, repetation, [self, position, i]() mutable {
        CollectibleUIHandler* wallet = self.Get();
        if (wallet == nullptr) return;
        const engine::RectTransform* target = wallet->moneyTarget.Get();
        const Vector2 targetPos = target != nullptr ? target->anchoredPosition() : Vector2(0.0f);
        // The amount is already in the balance: the first icon's arrival only shows it.
        Action arrived;
        if (i == 0) arrived = [self] {
            if (CollectibleUIHandler* w = self.Get()) w->UpdateDollarUI();
        };
        wallet->SpawnUI(wallet->moneyIconTemplate, position, targetPos, kMoneyIconScale, wallet->moneyParent.Get(),
                        std::move(arrived));
        ++i;
    }).OwnedBy(this);
}

void CollectibleUIHandler::CollectKey(Vector3 position) {
    // Looked up on first use and kept for later keys.
    if (keyCount == nullptr) keyCount = Variable::Get<IntVariable>("ChestKeyCount", true);
    if (keyCount == nullptr) {
        Debug::LogWarning("The wallet has no \"ChestKeyCount\" variable; the key is not counted");
        return;
    }
    keyCount->SetValue(keyCount->Value() + 1);
    // Saved before the HUD is touched, so the key counts even when there is no HUD to show it.
    Variable::SavePrefs();
    CanvasHandler* hud = canvasHandler.Get();
    if (hud == nullptr) return;
    hud->BringKeyBar();
    static constexpr engine::AudioCueId kCue{"key"};
    engine::Audio::PlayCue(kCue);
    // Slots start at 0, so the third key flies to slot 2. A key beyond the last target is still
    // counted but gets no icon.
    const int slot = keyCount->Value() - 1;
    if (slot < 0 || slot >= static_cast<int>(hud->keyTargets.size()) || hud->keyTargets[static_cast<std::size_t>(slot)] == nullptr) {
        return;
    }
    const Vector2 targetPos = hud->keyTargets[static_cast<std::size_t>(slot)]->anchoredPosition();
    const Ref<CanvasHandler> hudRef(hud);
    // The bar is told to return only once the icon has landed, so the key is seen arriving.
    SpawnUI(keyImage, position, targetPos, kKeyIconScale, keyParent.Get(), [hudRef] {
        if (CanvasHandler* h = hudRef.Get()) h->ReturnKeyBar(kKeyBarReturnDelay);
    });
}
