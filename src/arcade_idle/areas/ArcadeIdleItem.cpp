/*
 * Switches an item's look as it is bought and upgraded. Purchase destroys itemDark and shows the
 * base renderer; an upgrade replaces the base with itemUpgraded, at once or by two scale tweens.
 * Object references that are not set are skipped.
 */
#include "arcade_idle/areas/ArcadeIdleItem.h"

#include "platform/render/Shader.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

namespace {
constexpr int kCutoffHeight = engine::Shader::PropertyToID("_CutoffHeight");
constexpr float kHiddenScale = 0.00001f;
}  // namespace

void ArcadeIdleItem::Awake() {
    if (itemRenderer == nullptr) itemRenderer = GetComponent<engine::MeshRenderer>();
}

void ArcadeIdleItem::UpdateMaterialHeight(float ratio) {
    if (itemMat == nullptr || itemHeightT == nullptr) return;
    const float fullHeight = itemHeightT->localPosition().y;
    // Blends from `offset` at ratio 0 to the full height at 1: height 2, offset -0.5 and ratio 0.5
    // give 0.75.
    itemMat->SetFloat(kCutoffHeight, fullHeight * ratio + (1.0f - ratio) * offset);
}

float ArcadeIdleItem::CutoffHeight() const {
    return itemMat != nullptr ? itemMat->GetFloat(kCutoffHeight) : 0.0f;
}

void ArcadeIdleItem::ItemUpgraded(bool instant) {
    if (instant) {
        if (itemDark != nullptr) Object::Destroy(itemDark.Get());
        if (itemUpgraded != nullptr) itemUpgraded->SetActive(true);
        if (itemRenderer != nullptr) itemRenderer->SetEnabled(false);
        return;
    }
    // The callback holds its own reference and checks it, as the renderer may be gone when the
    // tween ends.
    Ref<engine::MeshRenderer> base = itemRenderer;
    engine::Tween::Scale(transform(), 0.0f, kUpgradeTime).OnComplete([base] {
        if (base != nullptr) base->SetEnabled(false);
    });
    if (itemUpgraded == nullptr) return;
    itemUpgraded->SetActive(true);
    Transform& upgradedT = itemUpgraded->transform();
    // Read before shrinking, or the tween would grow back only to the hidden scale.
    const Vector3 noted = upgradedT.localScale();
    upgradedT.SetLocalScale(Vector3(kHiddenScale));
    engine::Tween::Scale(upgradedT, noted, kUpgradeTime).SetEase(engine::Ease::OutBack);
}

void ArcadeIdleItem::ItemPurchased() {
    if (itemDark != nullptr) Object::Destroy(itemDark.Get());
    if (itemRenderer != nullptr) itemRenderer->SetEnabled(true);
}

void ArcadeIdleItem::SetDefaultMat(engine::Material* material) {
    if (itemRenderer != nullptr) itemRenderer->SetSharedMaterial(material);
}
