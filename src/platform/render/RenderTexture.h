#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataAsset.h"
#include "platform/render/TexturePixels.h"

namespace engine {

// A render target. Cameras with a targetTexture draw into it (in the front
// end), which hands the result back with StoreRenderedPixels; pixel reads
// (TexturePixels::ReadPixels) take it from there. Made with CreateInstance
// (owned by the asset database) or owned by whoever constructs it.
class RenderTexture : public DataAsset {
public:
    RenderTexture() : RenderTexture(256, 256) {}
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture() override;

    void SetName(std::string_view name) override {
        DataAsset::SetName(name);
        pixels_.owner = std::string(name);
    }

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    int depth() const { return depth_; }
    void SetSize(int width, int height) { pixels_.Reinitialize(width, height); }

    // The target that pixel reads use; null means the screen. Kept by the
    // current engine.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    void Create() { created_ = true; }
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }

    // What was last drawn into it.
    const TexturePixels& pixels() const { return pixels_; }
    void Clear(Color color);
    // Replaces the pixels after a render; the count must match the size.
    bool StoreRenderedPixels(const std::vector<Color32>& pixels);

private:
    TexturePixels pixels_;
    int depth_;
    bool created_ = false;
};

}  // namespace engine
