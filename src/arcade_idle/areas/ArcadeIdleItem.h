#pragma once

#include "platform/Prelude.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

// The 3D model of a house item: its fill material is cut off at a height that
// rises with the money paid, and an upgraded model replaces it on upgrade.
// The model node is the one this component sits on; the dark silhouette and
// the upgraded model stand beside it, so shrinking the base keeps them.
class ArcadeIdleItem : public engine::Behaviour {
public:
    static constexpr float kUpgradeTime = 0.25f;

    // Its own material (one per model): the cut-off is set on it.
    engine::Material* itemMat = nullptr;
    // Its local height marks the model's full height in the mesh's space.
    Ref<Transform> itemHeightT;
    Ref<engine::MeshRenderer> itemRenderer;
    Ref<GameObject> itemDark;
    Ref<GameObject> itemUpgraded;
    // Cut-off height when nothing is paid.
    float offset = 0.0f;

    // The area may ask for the renderer before this model's own first frame.
    void Awake() override;

    // ratio 0 cuts at `offset`, 1 at the full height.
    void UpdateMaterialHeight(float ratio);
    void ItemUpgraded(bool instant);
    void ItemPurchased();
    void SetDefaultMat(engine::Material* material);
    float CutoffHeight() const;
};
