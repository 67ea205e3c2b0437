#pragma once

namespace engine {
class Material;
}

namespace content::run {

// The bill (a money-layer trigger box with its Stack). Idempotent.
void RegisterBillPrefabs();

// The shared materials of normal and golden bills, for the game state's
// `moneyMat` and `goldenMoneyMat`.
engine::Material* BillMaterial();
engine::Material* GoldenBillMaterial();

}  // namespace content::run
