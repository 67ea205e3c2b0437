/*
 * Copies the scene's fog, eye position, light and ambient colour into the uniforms of whichever
 * program the caller passes.
 */
#include "app/window/SceneLighting.h"

namespace engine::frontend {

void SceneLighting::ApplyFog(GlProgram& program, const RenderSettingsState& settings, Vector3 eye) {
    program.Set("uEye", eye);
    // Mode 0 stands for no fog, whatever fogMode holds; the colour and distances are sent
    // regardless.
    program.Set("uFogMode", settings.fog ? static_cast<int>(settings.fogMode) : 0);
    program.Set("uFogColor", Vector3{settings.fogColor.r, settings.fogColor.g, settings.fogColor.b});
    program.Set("uFogParams", Vector3{settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity});
}

void SceneLighting::ApplyLight(GlProgram& program, const RenderSettingsState& settings) const {
    program.Set("uLightDirection", lightDirection);
    program.Set("uLightColor", lightColor);
    program.Set("uAmbient", Vector3{settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b});
}

}  // namespace engine::frontend
