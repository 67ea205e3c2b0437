/*
 * Forwards the static getters and setters to the settings held by the current engine's
 * RenderSystem, so nothing is stored here and another current engine means other values. Setters
 * keep what they are given, with no range check. FogVisibility stands apart: it reads only the
 * state passed in.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine {

RenderSettingsState& RenderSettings::state() {
    return Engine::Current().System<RenderSystem>().settings();
}

bool RenderSettings::fog() {
    return state().fog;
}
void RenderSettings::SetFog(bool on) {
    state().fog = on;
}
Color RenderSettings::fogColor() {
    return state().fogColor;
}
void RenderSettings::SetFogColor(Color color) {
    state().fogColor = color;
}
FogMode RenderSettings::fogMode() {
    return state().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    state().fogMode = mode;
}
float RenderSettings::fogStartDistance() {
    return state().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float distance) {
    state().fogStartDistance = distance;
}
float RenderSettings::fogEndDistance() {
    return state().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float distance) {
    state().fogEndDistance = distance;
}
float RenderSettings::fogDensity() {
    return state().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    state().fogDensity = density;
}
Color RenderSettings::ambientLight() {
    return state().ambientLight;
}
void RenderSettings::SetAmbientLight(Color color) {
    state().ambientLight = color;
}

float RenderSettings::FogVisibility(const RenderSettingsState& s, float distance) {
    if (!s.fog) return 1.0f;
    distance = std::max(0.0f, distance);
    float f = 1.0f;
    switch (s.fogMode) {
        case FogMode::Linear: {
            const float span = s.fogEndDistance - s.fogStartDistance;
            // Start 0 and end 300 at distance 75 give 225 / 300 = 0.75. With a start at or past
            // the end, the division would fail or the ramp run backwards, so fog becomes a hard
            // step at the end distance.
            f = span > 0.0f ? (s.fogEndDistance - distance) / span
                            : (distance < s.fogEndDistance ? 1.0f : 0.0f);
            break;
        }
        case FogMode::Exponential:
            f = std::exp(-s.fogDensity * distance);
            break;
        case FogMode::ExponentialSquared: {
            const float d = s.fogDensity * distance;
            // The minus binds to the first d, so the exponent is -(d * d): density 0.01 at
            // distance 100 gives exp(-1), about 0.37.
            f = std::exp(-d * d);
            break;
        }
    }
    // Needed by the linear ramp, which overshoots outside its span: start 100, end 300, distance
    // 50 gives 1.25.
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine
