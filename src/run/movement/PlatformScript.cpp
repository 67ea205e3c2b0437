/*
 * Tiles the base map once across and localScale.z times along, so a z scale of 30 gives 30
 * repeats.
 */
#include "run/movement/PlatformScript.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void PlatformScript::Start() {
    if (rend == nullptr) rend = GetComponent<engine::Renderer>();
    if (engine::Renderer* r = rend.Get()) {
        r->material()->SetTextureScale("_BaseMap", Vector2(1.0f, transform().localScale().z));
    }
}
