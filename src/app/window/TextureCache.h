#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace engine {
class DataAsset;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace engine::frontend {

// GL textures for the model's texture records: a Texture2D record becomes its
// procedural pattern (see ProceduralTextures) tinted by the record's colour,
// made again when a field changes; a RenderTexture is the colour buffer its
// camera draws into. Entries of destroyed records are dropped each frame.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to bind for a material or image slot; white for none.
    GLuint Resolve(const DataAsset* texture);
    // A sprite draws its texture, else its own pattern and colour.
    GLuint ResolveSprite(const Sprite* sprite);
    // A pattern on its own (particles use "circle").
    GLuint Pattern(const std::string& pattern, int width = 64, int height = 64);
    GLuint white() const { return white_; }

    // The framebuffer of a render target, made or resized to match it.
    GLuint TargetFramebuffer(RenderTexture& target);
    // Forget records that were destroyed.
    void Collect();

    static void SetSampling(bool repeat, bool mipmaps);

private:
    struct Entry {
        Ref<DataAsset> owner;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        // What the texture was made from; compared every frame, so without building strings.
        std::string pattern;
        int madeWidth = -1;
        int madeHeight = -1;
        Color madeColor;
        bool MadeFrom(const std::string& p, int w, int h, Color c) const {
            return madeWidth == w && madeHeight == h && madeColor == c && pattern == p;
        }
        void Remember(const std::string& p, int w, int h, Color c) {
            pattern = p;
            madeWidth = w;
            madeHeight = h;
            madeColor = c;
        }
        int width = 0;
        int height = 0;
    };
    GLuint Upload(Entry& entry, const std::string& pattern, int width, int height, Color tint, bool repeat);
    void Release(Entry& entry);
    // The couple skin a shop picture shows, or -1 for any other sprite.
    static int ShopCoupleSkin(const Sprite& sprite);

    std::unordered_map<std::uint32_t, Entry> entries_;  // by slot index of the record
    std::unordered_map<std::string, GLuint> patterns_;
    GLuint white_ = 0;
    int frame_ = 0;
};

}  // namespace engine::frontend
