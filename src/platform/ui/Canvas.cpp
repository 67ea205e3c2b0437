/*
 * Holds a canvas's render settings, finds the topmost canvas above it and fits a root canvas to
 * the screen or a camera's view. OnEnable registers it with CanvasSystem and lays it out; the
 * setters store their value at any time but notify the system or redo the layout just while
 * registered. Two caches save repeated work: root_ holds for one rootVersion of the system, and
 * laidOut_ records the last overlay layout.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Canvas::~Canvas() {
    // The engine or its canvas system may be absent when a canvas is destroyed, so both lookups
    // accept null.
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<CanvasSystem>()) {
            // Even a switched-off canvas nests the ones below it.
            system->OrderChanged();
            if (registered_) system->Remove(*this);
        }
    }
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (registered_) {
        Engine::Current().System<CanvasSystem>().OrderChanged();
        UpdateRootLayout();
    }
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    if (registered_) Engine::Current().System<CanvasSystem>().OrderChanged();
}

void Canvas::SetOverrideSorting(bool on) {
    overrideSorting_ = on;
    if (registered_) Engine::Current().System<CanvasSystem>().OrderChanged();
}

Camera* Canvas::worldCamera() const {
    return worldCamera_.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    if (registered_) UpdateRootLayout();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    if (registered_) UpdateRootLayout();
}

void Canvas::SetScaleFactor(float factor) {
    // UpdateRootLayout divides by this factor, so zero and negative values are replaced by 1 as
    // well.
    if (!(factor > 0.0f)) factor = 1.0f;  // also catches NaN
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    if (registered_) UpdateRootLayout();
}

bool Canvas::isRootCanvas() const {
    // The cast is needed because rootCanvas() refreshes its cache.
    return &const_cast<Canvas*>(this)->rootCanvas() == this;
}

Canvas* CanvasOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (Canvas* canvas = CanvasOf(*component)) return canvas;
    }
    return nullptr;
}

Canvas& Canvas::rootCanvas() {
    // Asked every frame (layout, draw order): walked again only after a
    // re-parenting or a canvas coming or going.
    CanvasSystem* system = nullptr;
    std::uint64_t version = 0;
    if (Engine* engine = Engine::TryCurrent()) {
        system = engine->FindSystem<CanvasSystem>();
        if (system != nullptr) version = system->rootVersion();
    }
    // Without a system there is no version to compare against, so the parents are walked on each
    // call.
    if (system != nullptr && root_ != nullptr && rootAt_ == version) return *root_;
    Canvas* root = this;
    // The walk goes on to the top instead of stopping at the first canvas found: with A above B
    // above C, starting from C sets root to B and then to A. Disabled canvases count too.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (Canvas* c = CanvasOn(t->gameObject())) root = c;
    }
    root_ = root;
    rootAt_ = version;
    return *root;
}

Camera* Canvas::eventCamera() const {
    // Nested canvases take the root's camera; their own mode and camera are not consulted.
    return const_cast<Canvas*>(this)->rootCanvas().EventCameraAsRoot();
}

Camera* Canvas::EventCameraAsRoot() const {
    const Canvas* root = this;
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.Get();
        case RenderMode::WorldSpace:
            // A world-space canvas with no camera of its own falls back to the main one, whereas
            // the camera mode above returns null in that case.
            return root->worldCamera_ ? root->worldCamera_.Get() : Camera::main();
    }
    return nullptr;
}

void Canvas::ForceUpdateCanvases() {
    Engine::Current().System<CanvasSystem>().UpdateCanvases();
}

void Canvas::UpdateRootLayout() {
    // World-space canvases keep the placement they were given, and nested ones are not sized to
    // the screen.
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform& rt = rectTransform();
    // A camera-mode canvas whose camera is unset or gone leaves this null and is laid out like an
    // overlay.
    const Camera* camera =
        renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    Vector2 pixels(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (camera != nullptr) pixels = camera->pixelRect().size();
    // An overlay canvas whose screen, scale and rect are as this last left
    // them has nothing to redo (asked every frame of every root canvas).
    if (camera == nullptr && laidOut_.pixels == pixels && laidOut_.scaleFactor == scaleFactor_ &&
        laidOut_.transformVersion == rt.version() && laidOut_.layoutVersion == rt.layoutVersion()) {
        return;
    }
    // The size is in canvas units: 1920 x 1080 pixels at scale factor 2 give 960 x 540, and the
    // local scale of 2 set below brings it back to full screen.
    const Vector2 size = pixels / scaleFactor_;

    // Values are compared before writing because the camera path has no early return and reaches
    // these lines on each call, often with nothing changed.
    if (rt.anchorMin() != Vec2::zero) rt.SetAnchorMin(Vec2::zero);
    if (rt.anchorMax() != Vec2::zero) rt.SetAnchorMax(Vec2::zero);
    if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.SetPivot(Vector2(0.5f, 0.5f));
    if (rt.sizeDelta() != size) rt.SetSizeDelta(size);

    Vector3 position(pixels * 0.5f, 0.0f);
    Quaternion rotation = QuaternionIdentity();
    float scale = scaleFactor_;
    if (camera != nullptr) {
        // Fill the view at planeDistance: one canvas unit covers the world
        // height there divided by the canvas height.
        const float d = std::max(planeDistance_, camera->nearClipPlane());
        // An orthographic view has the same height at any distance. In perspective, a 90 degree
        // field of view at d = 10 is 20 world units high, so a canvas 1000 units high gets a scale
        // of 0.02.
        const float worldHeight =
            camera->orthographic()
                ? 2.0f * camera->orthographicSize()
                : 2.0f * d * std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
        scale = size.y > 0.0f ? worldHeight / size.y : 1.0f;
        position = camera->transform().position() + camera->transform().forward() * d;
        rotation = camera->transform().rotation();
    }
    if (rt.localScale() != Vector3(scale)) rt.SetLocalScale(Vector3(scale));
    if (rt.position() != position || rt.rotation() != rotation)
        rt.SetPositionAndRotation(position, rotation);
    // The versions are read after the setters above, so this layout's own writes do not look like
    // outside changes next time. A camera layout clears the record, as it does not describe an
    // overlay.
    laidOut_ = camera == nullptr ? LaidOut{pixels, scaleFactor_, rt.version(), rt.layoutVersion()} : LaidOut{};
}

void Canvas::OnEnable() {
    Engine& engine = Engine::Current();
    engine.System<CanvasSystem>().Add(*this);
    registered_ = true;
    // Pointer routing comes with the first canvas, as an editor adds an event
    // system with it.
    engine.System<EventSystem>();
    // Setters called while the canvas was disabled skipped the layout, so their values take effect
    // here.
    UpdateRootLayout();
}

void Canvas::OnDisable() {
    if (!registered_) return;
    // With the flag cleared, the destructor does not remove the canvas a second time.
    registered_ = false;
    if (auto* system = Engine::Current().FindSystem<CanvasSystem>()) system->Remove(*this);
}

}  // namespace engine
