#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Camera;
class GameObject;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root overlay canvas covers the screen: its rect is
// the screen size divided by the scale factor, and its world space is screen
// pixels (origin bottom-left), so world corners of its elements are pixel
// positions. A camera canvas sits `planeDistance` in front of its camera,
// filling the view; a world-space canvas is placed like any object.
// Overlay canvases draw over the 3D scene, by sortingOrder (higher on top).
class Canvas : public UIBehaviour {
public:
    Canvas() = default;
    ~Canvas() override;
    Canvas* AsCanvas() final { return this; }

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // A nested canvas that sorts on its own instead of drawing inside its parent.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    // Pixels per canvas unit on screen; the CanvasScaler sets it on root canvases.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit = 100.0f;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The camera that maps this canvas to the screen for pointer tests: null
    // for overlay canvases (and camera canvases without a camera).
    Camera* eventCamera() const;

    // Re-applies the screen size and scale to every canvas now (done anyway
    // at the start of each frame).
    static void ForceUpdateCanvases();
    // Drives a root canvas's rect from the screen, its camera and scale.
    void UpdateRootLayout();

    bool IsPointerHandler() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasSystem;
    // The camera for pointer tests when this canvas is a root.
    Camera* EventCameraAsRoot() const;

    // What the canvas system keeps of this canvas's tree as a draw group,
    // rebuilt only after something in the UI changed (CanvasSystem::Cached):
    // the canvas groups, each folded into an earlier one (-1: into those
    // above the canvas), and the graphics back to front with their group.
    struct CachedGroup {
        Ref<CanvasGroup> group;
        int parent = -1;
    };
    struct CachedGraphic {
        Ref<Graphic> graphic;
        int group = -1;
    };
    std::vector<CachedGroup> cachedGroups_;
    std::vector<CachedGraphic> cachedGraphics_;
    std::vector<int> cachedTargets_;  // graphics that are raycast targets, back to front
    CanvasGroup::Chain above_;        // the groups above the canvas
    std::uint64_t cachedAt_ = 0;      // CanvasSystem::treeVersion(); 0: never built
    // rootCanvas() as of `rootAt_` (CanvasSystem::rootVersion()).
    Canvas* root_ = nullptr;
    std::uint64_t rootAt_ = 0;
    // What an overlay root was last laid out for, and its rect's versions then.
    struct LaidOut {
        Vector2 pixels{-1.0f};
        float scaleFactor = 0.0f;
        std::uint64_t transformVersion = 0;
        std::uint64_t layoutVersion = 0;
    };
    LaidOut laidOut_;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    bool registered_ = false;
};

// The first canvas on `object` (what GetComponent<Canvas>() finds), without a
// cast per component: the canvas walks ask it of every object they pass.
Canvas* CanvasOn(const GameObject& object);

}  // namespace engine
