/*
 * Creates GL textures from the engine's records on demand and keeps them until the record changes
 * or dies. Entries are found by the record's slot index, and the stored owner shows whether that
 * slot now belongs to another record. Resolve and ResolveSprite remake a texture when the fields
 * it was made from differ, while TargetFramebuffer does so when the size differs. Every step that
 * touches GL, the constructor and destructor included, needs the context to be current.
 */
#include "app/window/TextureCache.h"

#include <charconv>

#include <fmt/format.h>

#include "app/window/ProceduralTextures.h"
#include "platform/data/Sprite.h"
#include "platform/data/Texture2D.h"
#include "platform/render/RenderTexture.h"

namespace engine::frontend {

namespace {

// Leaves the new texture bound, which the callers depend on: glGenerateMipmap and SetSampling act
// on whatever is bound. The pixels must number width times height.
GLuint MakeTexture(const std::vector<Color32>& pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

std::vector<Color32> Tinted(std::vector<Color32> pixels, Color tint) {
    if (tint == Color::white()) return pixels;
    for (Color32& p : pixels) p = (p.ToColor() * tint).ToColor32();
    return pixels;
}

}  // namespace

void TextureCache::SetSampling(bool repeat, bool mipmaps) {
    // A mipmap filter needs the mipmap levels to exist, since a texture without them is incomplete
    // and does not sample properly. Pass mipmaps only after glGenerateMipmap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

TextureCache::TextureCache() {
    // A single white texel lets shaders multiply by a texture in every case, leaving the colour
    // unchanged where there is none.
    white_ = MakeTexture({Color32{255, 255, 255, 255}}, 1, 1);
    SetSampling(true, false);
}

TextureCache::~TextureCache() {
    for (auto& [slot, entry] : entries_) Release(entry);
    for (auto& [key, texture] : patterns_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
}

void TextureCache::Release(Entry& entry) {
    if (entry.framebuffer != 0) glDeleteFramebuffers(1, &entry.framebuffer);
    if (entry.depth != 0) glDeleteRenderbuffers(1, &entry.depth);
    if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
    // Zeroed names make a second Release harmless and tell the callers that the texture must be
    // made again.
    entry.framebuffer = entry.depth = entry.texture = 0;
}

GLuint TextureCache::Upload(Entry& entry, const std::string& pattern, int width, int height, Color tint, bool repeat) {
    if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
    // The entry's width and height hold the clamped size, while Remember is given the size the
    // record asked for.
    const int w = ProceduralTextures::ClampSize(width), h = ProceduralTextures::ClampSize(height);
    entry.texture = MakeTexture(Tinted(ProceduralTextures::Generate(pattern, w, h), tint), w, h);
    glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(repeat, true);
    entry.width = w;
    entry.height = h;
    return entry.texture;
}

GLuint TextureCache::Resolve(const DataAsset* texture) {
    if (texture == nullptr) return white_;
    Entry& entry = entries_[texture->slotIndex()];
    // A slot can pass to a new record after the old one is destroyed. Without this check the new
    // record would show its predecessor's texture.
    if (entry.owner.Get() != texture) {
        Release(entry);
        entry = Entry{};
        entry.owner = Ref<DataAsset>(const_cast<DataAsset*>(texture));
    }
    if (const auto* record = dynamic_cast<const Texture2D*>(texture)) {
        if (entry.texture == 0 || !entry.MadeFrom(record->pattern, record->width, record->height, record->color)) {
            Upload(entry, record->pattern, record->width, record->height, record->color, true);
            // Stores the requested size, not the clamped one. Otherwise a record whose size gets
            // clamped would never match and would be uploaded again every frame.
            entry.Remember(record->pattern, record->width, record->height, record->color);
        }
        return entry.texture;
    }
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        // Makes the target's texture even if no camera has drawn into it yet. The call looks up
        // the same slot, and references into an unordered_map survive insertion, so entry stays
        // valid.
        TargetFramebuffer(const_cast<RenderTexture&>(*target));
        return entry.texture;
    }
    return white_;
}

// Reads the number after the prefix and returns it counted from zero: "ShopCouple3Offer" gives 2.
// Zero, a missing or overflowing number, or any other ending, as in "ShopCouple3x", gives -1.
int TextureCache::ShopCoupleSkin(const Sprite& sprite) {
    // The shop's pictures of couple N are "ShopCoupleN", "ShopCoupleNOffer" and "ShopCoupleNButton".
    constexpr std::string_view kPrefix = "ShopCouple";
    const std::string& name = sprite.name();
    if (sprite.pattern != "rounded" || !name.starts_with(kPrefix)) return -1;
    int number = 0;
    const char* begin = name.data() + kPrefix.size();
    const auto [end, error] = std::from_chars(begin, name.data() + name.size(), number);
    if (error != std::errc() || end == begin || number < 1) return -1;
    const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    return rest.empty() || rest == "Offer" || rest == "Button" ? number - 1 : -1;
}

GLuint TextureCache::ResolveSprite(const Sprite* sprite) {
    if (sprite == nullptr) return white_;
    // The sprite's own pattern takes precedence; its texture is used only when the pattern is
    // empty.
    if (sprite->pattern.empty() && sprite->texture != nullptr) return Resolve(sprite->texture);
    Entry& entry = entries_[sprite->slotIndex()];
    if (entry.owner.Get() != sprite) {
        Release(entry);
        entry = Entry{};
        entry.owner = Ref<DataAsset>(const_cast<Sprite*>(sprite));
    }
    const int w = static_cast<int>(sprite->size.x), h = static_cast<int>(sprite->size.y);
    if (entry.texture == 0 || !entry.MadeFrom(sprite->pattern, w, h, sprite->color)) {
        if (const int skin = ShopCoupleSkin(*sprite); skin >= 0) {
            // The tile in the skin's colour, the couple of that skin on it.
            const int pw = ProceduralTextures::ClampSize(w), ph = ProceduralTextures::ClampSize(h);
            // This branch bypasses Upload, which deletes the old texture itself, so the old one
            // has to be released here.
            Release(entry);
            entry.texture = MakeTexture(ProceduralTextures::Couple(skin, sprite->color, sprite->color, pw, ph), pw, ph);
            glGenerateMipmap(GL_TEXTURE_2D);
            // Sprites clamp at the edges so that filtering does not blend in the opposite side;
            // Texture2D records repeat.
            SetSampling(false, true);
            entry.width = pw;
            entry.height = ph;
        } else {
            Upload(entry, sprite->pattern, w, h, sprite->color, false);
        }
        entry.Remember(sprite->pattern, w, h, sprite->color);
    }
    return entry.texture;
}

GLuint TextureCache::Pattern(const std::string& pattern, int width, int height) {
    // The key uses the requested size, for example "circle|64x64". These textures have no owner
    // and stay until the destructor.
    const std::string key = fmt::format("{}|{}x{}", pattern, width, height);
    auto it = patterns_.find(key);
    if (it != patterns_.end()) return it->second;
    const int w = ProceduralTextures::ClampSize(width), h = ProceduralTextures::ClampSize(height);
    const GLuint texture = MakeTexture(ProceduralTextures::Generate(pattern, w, h), w, h);
    glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(false, true);
    patterns_.emplace(key, texture);
    return texture;
}

GLuint TextureCache::TargetFramebuffer(RenderTexture& target) {
    Entry& entry = entries_[target.slotIndex()];
    if (entry.owner.Get() != &target) {
        Release(entry);
        entry = Entry{};
        entry.owner = Ref<DataAsset>(&target);
    }
    // At least one pixel each way, so a target without a size still gets a valid framebuffer.
    const int w = std::max(1, target.width()), h = std::max(1, target.height());
    if (entry.framebuffer != 0 && entry.width == w && entry.height == h) return entry.framebuffer;
    // Colour, depth and framebuffer are remade together, because attachments of different sizes
    // would not belong to one picture. The old contents are lost.
    Release(entry);
    GLint bound = 0;  // made while another target may be drawing: put it back after
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(false, false);
    glGenRenderbuffers(1, &entry.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &entry.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
    // Only the framebuffer binding is restored. The 2D texture and renderbuffer bindings stay
    // changed, so callers must bind their own texture afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    entry.width = w;
    entry.height = h;
    return entry.framebuffer;
}

void TextureCache::Collect() {
    // Every 60 frames is plenty: a dead record's texture costs only memory.
    if (++frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner == nullptr) {
            // Entry does not free its GL objects when destroyed, so they must be released before
            // the erase.
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::frontend
