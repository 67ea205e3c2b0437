/*
 * Runs one chest from click to reset. Awake records the resting sizes and subscribes to the
 * handler's reset signal; OpenChest spends a key through the handler and plays the opening; the
 * signal later puts the recorded sizes back.
 */
#include "meta/bonus/ChestButton.h"

#include "meta/bonus/ChestHandler.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

void ChestButton::Awake() {
    chestHandler = GetComponentInParent<ChestHandler>();
    button = GetComponentInChildren<engine::Button>(true);
    if (ChestHandler* handler = chestHandler.Get()) {
        reset_ = handler->ResetChestButtonsEvent.Connect([this] { ResetChest(); });
    }
    // Must be read before the first opening, which shrinks the chest to nothing and scales the
    // prize up.
    if (engine::RectTransform* chest = chestImageTr.Get()) chestImageInitSize = chest->sizeDelta();
    if (engine::RectTransform* prize = prizeImageTr.Get()) {
        const Vector3 scale = prize->localScale();
        moneyImageInitScale = {scale.x, scale.y};
    }
}

void ChestButton::OnDestroy() {
    // The connected lambda holds this object's raw pointer, so it must not outlive it.
    reset_.Disconnect();
}

void ChestButton::OpenChest() {
    ChestHandler* handler = chestHandler.Get();
    if (handler == nullptr || !handler->UseKey()) return;
    // A second click on an opened chest would spend another key.
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    if (engine::Image* prize = prizeImage.Get()) prize->SetSprite(handler->DecidePrize());
    engine::RectTransform* chest = chestImageTr.Get();
    engine::RectTransform* prizeTr = prizeImageTr.Get();
    if (chest == nullptr || prizeTr == nullptr) return;
    // The steps run one after another: 0.2 + 0.1 + 0.1 = 0.4 seconds.
    openChest = engine::Tween::Sequence();
    openChest
        .Append(engine::Tween::ShakeAnchorPos(*chest, kShakeDuration, kShakeStrength, kShakeVibrato,
                                              kShakeRandomness, true))
        .Append(engine::Tween::SizeDelta(*chest, {0.0f, 0.0f}, kShrinkDuration))
        .Append(engine::Tween::Scale(*prizeTr, Vector3{kPrizeScale, kPrizeScale, 0.0f},
                                     kPrizeDuration));
}

void ChestButton::ResetChest() {
    // A chest reset mid-shake must not keep the shake's offset.
    openChest.Kill(true);
    // Follows the kill, which completes the sequence and so leaves the end sizes behind.
    if (engine::RectTransform* chest = chestImageTr.Get()) chest->SetSizeDelta(chestImageInitSize);
    if (engine::RectTransform* prize = prizeImageTr.Get()) {
        prize->SetLocalScale({moneyImageInitScale.x, moneyImageInitScale.y, 0.0f});
    }
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
}
