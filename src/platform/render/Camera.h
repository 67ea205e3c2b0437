#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Frustum.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. Looks along its transform's +z with +y up. Screen
// points are in pixels from the bottom-left of the camera's pixel rect with z
// the distance along the camera's forward axis; viewport points are the same
// in 0..1. Matrices follow OpenGL conventions (view space looks down -z,
// clip depth -1..1), so the front end can use them as they are.
class Camera : public Behaviour {
public:
    Camera() { layerCullDistances_.fill(0.0f); }
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    // Width over height; follows the pixel rect until set, ResetAspect returns to that.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void SetOrthographicSize(float size) { orthographicSize_ = size; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    float depth() const { return depth_; }  // draw order: lower first
    void SetDepth(float depth) { depth_ = depth; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    // Per layer, the distance beyond which its objects are not drawn; 0 means
    // the far plane. Spherical culling measures from the camera's position
    // instead of along its forward axis.
    const std::array<float, 32>& layerCullDistances() const { return layerCullDistances_; }
    // Takes up to 32 values; layers without one go back to 0.
    void SetLayerCullDistances(std::span<const float> distances);
    bool layerCullSpherical() const { return layerCullSpherical_; }
    void SetLayerCullSpherical(bool spherical) { layerCullSpherical_ = spherical; }

    // Null renders to the screen.
    RenderTexture* targetTexture() const;
    void SetTargetTexture(RenderTexture* target);
    // Normalised part of the target this camera draws into.
    Rect rect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Frustum frustum() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // From the near plane through the point, normalised direction.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }

    // What culling needs, taken once per frame and camera.
    struct Culling {
        Frustum frustum;
        Vector3 eye{0.0f};
        Vector3 forward{0.0f, 0.0f, 1.0f};
        std::uint32_t mask = 0;
        std::array<float, 32> distances{};
        bool spherical = false;
        // Culling mask, frustum and the layer's cull distance.
        bool Sees(const Bounds& bounds, int layer) const;
    };
    Culling culling() const;
    bool Sees(const Bounds& bounds, int layer) const { return culling().Sees(bounds, layer); }

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    std::array<float, 32> layerCullDistances_{};
    bool layerCullSpherical_ = false;
    Ref<RenderTexture> target_;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    bool registered_ = false;
};

}  // namespace engine
