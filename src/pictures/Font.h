#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "pictures/Image.h"

namespace pictures {

enum class Align { Left, Center, Right };

// Text on an Image: DejaVu Sans (or $BILLFOLD_FONT) rendered by SDL2_ttf into
// the CPU picture, no window needed. A build without the window front end has
// no font library; Open then says so and the pictures go without text.
class Font {
public:
    // The face at this pixel size; nullptr with the reason in `error` when it cannot be opened.
    static std::unique_ptr<Font> Open(int pixelSize, std::string& error, bool bold = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    // Width and height of one line of UTF-8 text, in pixels.
    int Width(std::string_view text) const;
    int LineHeight() const;

    // Draws one line with its top at `y`; `x` is its left edge, centre or
    // right edge by `align`. `vertical` turns it a quarter left, reading
    // bottom to top, with `x` then its left edge and `y` its centre.
    void Draw(Image& image, int x, int y, std::string_view text, Rgba color, Align align = Align::Left,
              bool vertical = false) const;

private:
    Font(void* face, int pixelSize) : face_(face), pixelSize_(pixelSize) {}

    void* face_;  // TTF_Font, kept out of this header
    int pixelSize_;
};

// The regular font file: $BILLFOLD_FONT, else DejaVu Sans where Debian puts it.
std::string FontPath(bool bold = false);

}  // namespace pictures
