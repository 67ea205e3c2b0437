/*
 * Copies a camera's matrices, axes and culling into one snapshot, which also keeps a pointer to
 * the camera and so must not outlive it.
 */
#include "app/window/CameraView.h"

#include "platform/core/Transform.h"

namespace engine::frontend {

CameraView CameraView::Of(const Camera& camera) {
    CameraView v;
    v.camera = &camera;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    // The view stands on the right because it applies first.
    v.viewProjection = v.projection * v.view;
    const Transform& t = camera.transform();
    v.eye = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.culling = camera.culling();
    return v;
}

}  // namespace engine::frontend
