#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace engine {

enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// A CPU copy of a texture's pixels, rows from the bottom-left. Writes are
// staged until Apply, which is when the front end uploads (the version moves).
// Render targets keep one for what was drawn into them; a texture record that
// needs pixel access holds one too.
class TexturePixels {
public:
    explicit TexturePixels(int width = 0, int height = 0,
                           TextureFormat format = TextureFormat::RGBA32);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // Named in error messages.
    std::string owner;
    // How GetPixel treats coordinates outside the texture.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    bool isReadable() const { return readable_; }
    // Writes since the last Apply.
    bool hasPendingChanges() const { return pending_; }
    // Bumped by Apply and by anything that replaces the pixels outright.
    std::uint64_t version() const { return version_; }

    Color GetPixel(int x, int y) const;
    // Outside the texture nothing happens.
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& colors);  // width x height of them
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(const std::vector<Color32>& colors);
    void Fill(Color color);
    // New size, cleared to transparent black.
    void Reinitialize(int width, int height);

    // Copies the rectangle `source` of RenderTexture::active() to (destX,
    // destY). Parts outside either texture are skipped with an error, and a
    // read with no active target is refused with one.
    void ReadPixels(Rect source, int destX, int destY);

    // Makes the staged writes current; made no longer readable, the pixels
    // refuse further access.
    void Apply(bool makeNoLongerReadable = false);

private:
    bool CheckReadable(std::string_view operation) const;
    Color32 Store(Color32 c) const;
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t IndexOf(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_;
    std::vector<Color32> pixels_;
    bool readable_ = true;
    bool pending_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace engine
