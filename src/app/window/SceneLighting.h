#pragma once
#include "app/window/GlProgram.h"
#include "platform/render/RenderSettings.h"

namespace engine::frontend {

// The one directional light of the scene and the fog, as shader uniforms.
// The model has no light component: the sun comes from above, behind the
// camera's usual place and a little to the left, as the game's scenes are lit.
struct SceneLighting {
    Vector3 lightDirection = glm::normalize(Vector3{0.35f, -0.85f, 0.45f});
    Vector3 lightColor{0.95f, 0.93f, 0.88f};

    // Sets the fog uniforms (uFogMode, uFogColor, uFogParams) and the eye.
    static void ApplyFog(GlProgram& program, const RenderSettingsState& settings, Vector3 eye);
    void ApplyLight(GlProgram& program, const RenderSettingsState& settings) const;
};

}  // namespace engine::frontend
