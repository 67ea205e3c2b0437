/*
 * Turns one tick of the engine into one picture in the current render target. Attach builds the GL
 * helpers once, and Render then clears the target, lets DrawCamera run for the cameras in draw
 * order, and puts canvases, ads and the FPS text on top. The cameras share the texture cache, the
 * lighting and the draw counter, which is reset at the start of a drawn frame. DrawCamera may bind
 * a texture's framebuffer, so Render binds its own target again before the overlays.
 */
#include "app/window/WindowRenderer.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/window/CameraView.h"
#include "app/window/GlyphAtlas.h"
#include "app/window/MeshPass.h"
#include "app/window/ParticlePass.h"
#include "app/window/SceneLighting.h"
#include "app/window/TextureCache.h"
#include "app/window/UiBatcher.h"
#include "app/window/UiPass.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace engine::frontend {

WindowRenderer::WindowRenderer() = default;
WindowRenderer::~WindowRenderer() = default;

// The order matters: UiPass is given references to the batcher, the fonts and the texture cache,
// so those must exist first. They must also stay in place as long as ui_ lives.
void WindowRenderer::Attach(const std::string& fontPath) {
    textures_ = std::make_unique<TextureCache>();
    meshes_ = std::make_unique<MeshPass>();
    particles_ = std::make_unique<ParticlePass>();
    batcher_ = std::make_unique<UiBatcher>();
    font_ = std::make_unique<GlyphAtlas>(fontPath);
    // The bold face sits beside the regular one; without it bold text stays regular.
    const std::string boldPath = GlyphAtlas::BoldFontPath(fontPath);
    if (!boldPath.empty()) {
        // A bold face that fails to load costs a warning, not the window: boldFont_ stays null and
        // UiPass gets the regular font twice.
        try {
            boldFont_ = std::make_unique<GlyphAtlas>(boldPath);
        } catch (const std::exception& e) {
            Debug::LogWarning(e.what());
        }
    }
    ui_ = std::make_unique<UiPass>(*batcher_, *font_, boldFont_ != nullptr ? *boldFont_ : *font_, *textures_);
    lighting_ = std::make_unique<SceneLighting>();
}

PixelRect WindowRenderer::CameraViewport(const Camera& camera) const {
    // The camera's pixel rect is in screen pixels; the screen is the game
    // picture, which the target may hold at another size (high-dpi windows).
    const Rect pixels = camera.pixelRect();
    // The ratio converts screen pixels to target pixels. With a 540x960 screen and a 1080x1920
    // viewport both factors are 2, so a camera at x 270 starts 540 pixels into the viewport. The
    // max keeps a zero-sized screen from dividing by zero.
    const float sx = static_cast<float>(target_.viewport.width) / static_cast<float>(std::max(1, Screen::width()));
    const float sy = static_cast<float>(target_.viewport.height) / static_cast<float>(std::max(1, Screen::height()));
    PixelRect r;
    // The viewport's own offset is added so that the camera lands inside the letterboxed picture,
    // not at the corner of the window.
    r.x = target_.viewport.x + static_cast<int>(std::lround(pixels.x * sx));
    r.y = target_.viewport.y + static_cast<int>(std::lround(pixels.y * sy));
    r.width = static_cast<int>(std::lround(pixels.width * sx));
    r.height = static_cast<int>(std::lround(pixels.height * sy));
    return r;
}

void WindowRenderer::DrawCamera(Camera& camera) {
    RenderSystem& system = Engine::Current().System<RenderSystem>();
    RenderTexture* targetTexture = camera.targetTexture();
    PixelRect viewport;
    if (targetTexture != nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, textures_->TargetFramebuffer(*targetTexture));
        // A texture has no letterbox, so the normalized rect is scaled by the texture's size
        // directly: a width of 0.5 on a 256-pixel texture is 128.
        const Rect r = camera.rect();
        const auto w = static_cast<float>(targetTexture->width()), h = static_cast<float>(targetTexture->height());
        viewport = {static_cast<int>(r.x * w), static_cast<int>(r.y * h), static_cast<int>(r.width * w),
                    static_cast<int>(r.height * h)};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
        viewport = CameraViewport(camera);
    }
    // Leaving here, before the scissor test is switched on, keeps an empty camera from affecting
    // how later ones draw.
    if (viewport.width <= 0 || viewport.height <= 0) return;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering part
    // of the picture would wipe what earlier cameras drew elsewhere.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    const CameraClearFlags flags = camera.clearFlags();
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
        // No sky is modelled: a skybox camera clears to its background too.
        const Color bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        // Depth is cleared only while depth writes are on, and an earlier pass may have turned
        // them off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (flags == CameraClearFlags::Depth) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const CameraView view = CameraView::Of(camera);
    meshes_->Draw(view, system, *textures_, *lighting_);
    particles_->Draw(view, system, *textures_);
    ui_->DrawWorld(view);
    // The passes' figures are for this camera, so they are added up here; particles count as one
    // draw if there were any.
    drawCalls_ += meshes_->drawCalls() + (particles_->particlesDrawn() > 0 ? 1 : 0);
    glDisable(GL_SCISSOR_TEST);

    if (targetTexture != nullptr) {
        // Hand the picture back to the model, where pixel reads find it.
        const int w = targetTexture->width(), h = targetTexture->height();
        std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // Rows are read without padding, to match the vector of width times height.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        targetTexture->StoreRenderedPixels(pixels);
        glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    }
}

void WindowRenderer::Render() {
    // Smoothed over about half a second of frames, for the overlay.
    const float dt = Time::unscaledDeltaTime();
    // Each frame moves the average 5% of the way: from 16.7 ms, one frame of 36.7 ms brings it to
    // 17.7 ms. A zero step is left out.
    if (dt > 0.0f) smoothedFrame_ += (dt - smoothedFrame_) * 0.05f;
    if (Engine::Current().System<InputSystem>().keyDown(KeyCode::F3)) fpsOverlay_ = !fpsOverlay_;
    adOverlay_.Track();
    // The key and the ad tracking come before this exit, so they keep working on frames that are
    // not drawn.
    if (!drawing_ || !attached()) return;

    drawCalls_ = 0;
    batcher_->ResetCounters();
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glViewport(0, 0, target_.width, target_.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox bars
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    RenderSystem& system = Engine::Current().System<RenderSystem>();
    for (Camera* camera : system.camerasInDrawOrder()) DrawCamera(*camera);

    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glViewport(target_.viewport.x, target_.viewport.y, target_.viewport.width, target_.viewport.height);
    // Overlays by sorting order: the highest (the fade) lands on top; the ad above them all.
    ui_->DrawOverlays();
    adOverlay_.Draw(*ui_);
    if (fpsOverlay_) DrawFpsOverlay();
    // The batcher has counted since its reset at the top of the frame, so its total is added once,
    // after the last UI drawing.
    drawCalls_ += batcher_->drawCalls();
    textures_->Collect();
    ++framesDrawn_;
}

void WindowRenderer::DrawFpsOverlay() {
    const float fps = smoothedFrame_ > 0.0f ? 1.0f / smoothedFrame_ : 0.0f;
    const std::string text = fmt::format("{:.0f} fps  {:.1f} ms  {} draws  {} meshes", fps, smoothedFrame_ * 1000.0f,
                                         drawCalls_, meshes_->instancesDrawn());
    // The text scales with the screen height: 18 at 960, 36 at 1920.
    ui_->DrawScreenLabel(text, {8.0f, static_cast<float>(Screen::height()) - 8.0f}, 18.0f * static_cast<float>(Screen::height()) / 960.0f);
}

}  // namespace engine::frontend
