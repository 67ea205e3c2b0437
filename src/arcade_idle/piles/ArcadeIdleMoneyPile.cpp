/*
 * Recolours a money pile's frame, stores its amount and removes the pile once collected.
 */
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"

#include "arcade_idle/areas/AreaFrame.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

void ArcadeIdleMoneyPile::SwitchColor(Color targetColor) {
    if (frameImage != nullptr) area_frame::TweenColor(*frameImage, targetColor);
}

void ArcadeIdleMoneyPile::SetAmount(int value) { amount = value; }

void ArcadeIdleMoneyPile::GetItem() {
    if (frameImage != nullptr) frameImage->gameObject().SetActive(false);
    // Switched off before the shrink, so the walker can't trigger the pile again during those 0.25
    // seconds.
    if (areaCol != nullptr) areaCol->SetEnabled(false);
    Ref<GameObject> pile(&gameObject());
    engine::Tween::Scale(transform(), 0.0f, kCollectTime).OnComplete([pile] {
        if (pile != nullptr) Object::Destroy(pile.Get());
    });
}
