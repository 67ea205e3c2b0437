#pragma once
#include "platform/core/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene-wide lighting and fog values, one set per engine.
struct RenderSettingsState {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
};

// Static facade over the current engine's settings.
class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color color);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static float fogDensity();
    static void SetFogDensity(float density);
    static Color ambientLight();
    static void SetAmbientLight(Color color);

    // How much of a surface at `distance` from the camera stays visible
    // (1 = no fog, 0 = all fog colour) under the given settings; the front end
    // uses the same formula in its shaders.
    static float FogVisibility(const RenderSettingsState& settings, float distance);

    static RenderSettingsState& state();
};

}  // namespace engine
