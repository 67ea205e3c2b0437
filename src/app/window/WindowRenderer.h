#pragma once
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "app/window/AdOverlay.h"
#include "app/window/Letterbox.h"
#include "platform/core/Engine.h"

namespace engine {
class Camera;
}

namespace engine::frontend {

class GlyphAtlas;
class MeshPass;
class ParticlePass;
class TextureCache;
class UiBatcher;
class UiPass;
struct CameraView;
struct SceneLighting;

// Where a frame goes: a framebuffer (0 is the window), its full size, and the
// game picture's rectangle inside it (letterboxed in the window).
struct RenderTarget {
    GLuint framebuffer = 0;
    int width = 540;
    int height = 960;
    PixelRect viewport{0, 0, 540, 960};
};

// The front end's engine system: in the frame's render step it draws the
// engine's rendering and UI model. Each camera in depth order clears and
// draws the meshes, particles and world-space canvases it sees; then the
// overlay canvases by sorting order, so the one with the highest order (the
// screen fade) covers the game; above them the ads platform's banner and
// full-screen ad (AdOverlay); last the front end's own FPS overlay (F3).
// Game code never sees it: the window runner attaches it.
class WindowRenderer : public EngineSystem {
public:
    WindowRenderer();
    ~WindowRenderer() override;

    // After every other system's render work.
    int phaseOrder() const override { return 1000; }
    void Render() override;

    // Makes the GL resources; the context must be current.
    void Attach(const std::string& fontPath);
    bool attached() const { return meshes_ != nullptr; }
    void SetTarget(const RenderTarget& target) { target_ = target; }
    // Skips drawing (screenshots draw only the frame they keep).
    void SetDrawing(bool on) { drawing_ = on; }
    // Hand it to the input source: it takes the pointer while an ad shows.
    AdOverlay& adOverlay() { return adOverlay_; }
    bool fpsOverlay() const { return fpsOverlay_; }
    void SetFpsOverlay(bool on) { fpsOverlay_ = on; }

    // Of the last frame drawn.
    int drawCalls() const { return drawCalls_; }
    int framesDrawn() const { return framesDrawn_; }

private:
    void DrawCamera(Camera& camera);
    void DrawFpsOverlay();
    PixelRect CameraViewport(const Camera& camera) const;

    RenderTarget target_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<UiBatcher> batcher_;
    std::unique_ptr<GlyphAtlas> font_;
    std::unique_ptr<GlyphAtlas> boldFont_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<SceneLighting> lighting_;
    AdOverlay adOverlay_;
    bool drawing_ = true;
    bool fpsOverlay_ = false;
    float smoothedFrame_ = 1.0f / 60.0f;
    int drawCalls_ = 0;
    int framesDrawn_ = 0;
};

}  // namespace engine::frontend
