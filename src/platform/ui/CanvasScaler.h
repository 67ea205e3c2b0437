#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// Sets its root canvas's scale factor from the screen, so layouts authored at
// the reference resolution fit any screen. Runs when enabled and at the start
// of every frame (through the CanvasSystem), before the pointer is routed.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    ~CanvasScaler() override;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height, in between a blend (in log space).
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    float referencePixelsPerUnit = 100.0f;
    float physicalUnitsPerInch = 96.0f;  // ConstantPhysicalSize: canvas units per inch
    float fallbackScreenDPI = 96.0f;

    // The scale the current screen calls for.
    float ComputeScaleFactor() const;

    bool IsPointerHandler() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    // One update of the canvas scale; derived scalers may hold it back.
    virtual void Handle();
    Canvas* canvas() const;

private:
    friend class CanvasSystem;
    bool registered_ = false;
    mutable Ref<Canvas> canvas_;
    struct Blend {
        float byWidth = -1.0f;
        float byHeight = -1.0f;
        float match = -1.0f;
        float scale = 1.0f;
    };
    mutable Blend blend_;  // the last width/height blend and its result
};

}  // namespace engine
