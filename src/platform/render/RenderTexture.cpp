/*
 * Backs a render target with a TexturePixels copy and leaves the choice of active target to the
 * current engine's RenderSystem. Clear and StoreRenderedPixels write and then Apply at once, so
 * new contents do not linger as pending changes.
 */
#include "platform/render/RenderTexture.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : pixels_(width, height), depth_(depth) {
    pixels_.Apply();
}

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::active() {
    return Engine::Current().System<RenderSystem>().activeRenderTexture();
}

void RenderTexture::SetActive(RenderTexture* target) {
    Engine::Current().System<RenderSystem>().SetActiveRenderTexture(target);
}

void RenderTexture::Clear(Color color) {
    pixels_.Fill(color);
    pixels_.Apply();
}

bool RenderTexture::StoreRenderedPixels(const std::vector<Color32>& pixels) {
    // Tested before SetPixels32, which logs a mismatch but returns nothing: the caller would not
    // learn of the failure.
    if (pixels.size() != pixels_.GetPixels32().size()) {
        Debug::LogError("RenderTexture '" + name() + "': rendered pixels do not match its size");
        return false;
    }
    pixels_.SetPixels32(pixels);
    pixels_.Apply();
    return true;
}

}  // namespace engine
