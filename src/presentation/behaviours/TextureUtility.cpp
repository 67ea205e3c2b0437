/*
 * Two pixel transfers: Copy goes from texture to texture and finishes with Apply, while
 * ReadRenderTexture fills an existing texture and leaves that step to the caller.
 */
#include "presentation/behaviours/TextureUtility.h"

namespace Ambergrid::Runtime::Rendering {

engine::TexturePixels TextureUtility::Copy(const engine::TexturePixels& original) {
    engine::TexturePixels copy(original.width(), original.height(), engine::TextureFormat::ARGB32);
    copy.SetPixels(original.GetPixels());
    copy.Apply();
    return copy;
}

void TextureUtility::ReadRenderTexture(engine::RenderTexture* source,
                                       engine::TexturePixels& target) {
    engine::RenderTexture* previous = engine::RenderTexture::active();
    // ReadPixels takes its data from the active render target, so source must be active during the
    // read; the previous one is put back afterwards.
    engine::RenderTexture::SetActive(source);
    target.ReadPixels(engine::Rect{0.0f, 0.0f, static_cast<float>(target.width()),
                                   static_cast<float>(target.height())},
                      0, 0);
    engine::RenderTexture::SetActive(previous);
}

}  // namespace Ambergrid::Runtime::Rendering
