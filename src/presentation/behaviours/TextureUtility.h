#pragma once
#include "platform/render/RenderTexture.h"
#include "platform/render/TexturePixels.h"

namespace Ambergrid::Runtime::Rendering {

class TextureUtility {
public:
    TextureUtility() = delete;

    // A new 32-bit ARGB texture of the same size with the original's pixels, applied.
    static engine::TexturePixels Copy(const engine::TexturePixels& original);
    // Reads (0, 0, target size) of `source` into `target` at (0, 0), leaving
    // the active render target as it was. The pixels are not applied here.
    static void ReadRenderTexture(engine::RenderTexture* source, engine::TexturePixels& target);
};

}  // namespace Ambergrid::Runtime::Rendering
