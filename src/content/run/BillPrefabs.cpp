/*
 * Registers the bill once, checking the registry by name first, and supplies the materials for
 * both bill kinds. The prefab is built with the normal material; the golden one is not used here
 * and is fetched through its own function.
 */
#include "content/run/BillPrefabs.h"

#include "content/ContentShapes.h"
#include "content/GameLayers.h"
#include "content/run/RunPrefabNames.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "run/stack/Stack.h"

namespace content::run {

engine::Material* BillMaterial() { return ColorMaterial("Bill", {0.45f, 0.78f, 0.42f, 1.0f}); }
engine::Material* GoldenBillMaterial() { return ColorMaterial("GoldenBill", {0.98f, 0.80f, 0.22f, 1.0f}); }

void RegisterBillPrefabs() {
    if (Prefab::Find(kBill) != nullptr) return;
    Prefab::Register(kBill, [] {
        auto* bill = GameObject::Create(kBill);
        bill->SetLayer(layers::kMoney);
        // The scale is on the root, so whatever is parented under a bill inherits the flattening.
        bill->transform().SetLocalScale({0.9f, 0.08f, 0.45f});
        auto* renderer = bill->AddComponent<engine::MeshRenderer>();
        renderer->SetPrimitive(engine::PrimitiveMesh::Box);
        renderer->SetSharedMaterial(BillMaterial());
        auto* box = bill->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        bill->AddComponent<Stack>();
        return bill;
    });
}

}  // namespace content::run
