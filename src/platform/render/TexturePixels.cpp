/*
 * Keeps pixels in one row-major array and guards access to it: the pixel calls first ask
 * CheckReadable, and writes pass through Store so the array always fits the format. Writes set
 * pending_; Apply clears it and bumps the version. ReadPixels copies from the active
 * RenderTexture, whose own TexturePixels is the source.
 */
#include "platform/render/TexturePixels.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/render/RenderTexture.h"

namespace engine {

namespace {

// Maps any coordinate into 0..size-1. The size must be above zero, or the remainders divide by
// zero; GetPixel returns early for empty textures.
int Wrap(int v, int size, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            // The remainder takes the sign of v, so size is added and the remainder taken again:
            // with size 4, -1 gives -1, then 3.
            return ((v % size) + size) % size;
        case TextureWrapMode::Mirror: {
            const int period = 2 * size;
            const int m = ((v % period) + period) % period;
            // The second half of the period runs backwards and edge pixels repeat: with size 4, 4
            // maps to 3 and 7 to 0, as does -1, which first becomes 7.
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Clamp:
            break;
    }
    return std::clamp(v, 0, size - 1);
}

}  // namespace

TexturePixels::TexturePixels(int width, int height, TextureFormat format) : format_(format) {
    Reinitialize(width, height);
    // Reinitialize marks the pixels as pending, but a new texture starts with no staged writes.
    pending_ = false;
}

bool TexturePixels::CheckReadable(std::string_view operation) const {
    if (readable_) return true;
    Debug::LogError("Texture '" + owner + "' is not readable: " + std::string(operation) +
                    " was refused");
    return false;
}

// Forces the channels a format does not carry to 255: RGB24 is always opaque, and Alpha8 keeps
// only its alpha.
Color32 TexturePixels::Store(Color32 c) const {
    switch (format_) {
        case TextureFormat::RGB24:
            c.a = 255;
            break;
        case TextureFormat::Alpha8:
            c.r = c.g = c.b = 255;
            break;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            break;
    }
    return c;
}

Color TexturePixels::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel") || width_ == 0 || height_ == 0) return Color::clear();
    return pixels_[IndexOf(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode))].ToColor();
}

void TexturePixels::SetPixel(int x, int y, Color color) {
    // The wrap mode plays no part in writes: a coordinate that GetPixel would wrap is dropped
    // here.
    if (!CheckReadable("SetPixel") || !InBounds(x, y)) return;
    pixels_[IndexOf(x, y)] = Store(color.ToColor32());
    pending_ = true;
}

std::vector<Color> TexturePixels::GetPixels() const {
    std::vector<Color> out;
    if (!CheckReadable("GetPixels")) return out;
    out.reserve(pixels_.size());
    for (const Color32& c : pixels_) out.push_back(c.ToColor());
    return out;
}

void TexturePixels::SetPixels(const std::vector<Color>& colors) {
    if (!CheckReadable("SetPixels")) return;
    // A wrong count is refused before the loop, so the old pixels stay whole and the loop cannot
    // run past either array.
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture '" + owner + "': SetPixels needs width x height colours");
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) pixels_[i] = Store(colors[i].ToColor32());
    pending_ = true;
}

void TexturePixels::SetPixels32(const std::vector<Color32>& colors) {
    if (!CheckReadable("SetPixels32")) return;
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture '" + owner + "': SetPixels32 needs width x height colours");
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) pixels_[i] = Store(colors[i]);
    pending_ = true;
}

void TexturePixels::Fill(Color color) {
    if (!CheckReadable("Fill")) return;
    std::fill(pixels_.begin(), pixels_.end(), Store(color.ToColor32()));
    pending_ = true;
}

void TexturePixels::Reinitialize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Both factors are widened before multiplying, so a large width times height does not overflow
    // int. Negative sizes have already become 0, which gives an empty array.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color32{0, 0, 0, 0});
    pending_ = true;
    ++version_;
}

void TexturePixels::ReadPixels(Rect source, int destX, int destY) {
    if (!CheckReadable("ReadPixels")) return;
    const RenderTexture* from = RenderTexture::active();
    if (from == nullptr) {
        Debug::LogError("ReadPixels into '" + owner + "': no active render texture to read from");
        return;
    }
    const TexturePixels& src = from->pixels();
    // Floor rather than a plain cast, which would round towards zero: -0.5 becomes -1 and so
    // counts as outside, not as column 0.
    const int x0 = static_cast<int>(std::floor(source.x));
    const int y0 = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(std::lround(source.width));
    const int h = static_cast<int>(std::lround(source.height));
    bool outside = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            const int dx = destX + x, dy = destY + y;
            // Tested per pixel so that the overlapping part is still copied. The flag holds the
            // error back until after the loops, giving one message instead of one per pixel.
            if (!src.InBounds(sx, sy) || !InBounds(dx, dy)) {
                outside = true;
                continue;
            }
            // Store converts the source pixel to this texture's format, which may differ from the
            // target's.
            pixels_[IndexOf(dx, dy)] = Store(src.pixels_[src.IndexOf(sx, sy)]);
        }
    }
    if (outside)
        Debug::LogError("ReadPixels into '" + owner + "': trying to read pixels out of bounds");
    pending_ = true;
}

void TexturePixels::Apply(bool makeNoLongerReadable) {
    if (!CheckReadable("Apply")) return;
    pending_ = false;
    ++version_;
    // Comes last because CheckReadable would refuse this very call otherwise. Nothing in the class
    // sets readable_ back to true, so later calls to Apply are refused too.
    if (makeNoLongerReadable) readable_ = false;
}

}  // namespace engine
