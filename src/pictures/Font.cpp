/*
 * Draws single lines of text into an Image. Open picks a file through FontPath, starts SDL_ttf
 * when needed and wraps the opened face; Draw then renders to a temporary surface and passes its
 * alpha, pixel by pixel, to Image::Blend as coverage. Without BILLFOLD_PICTURE_TEXT the second set
 * of definitions takes over, and Open reports that there is no font library.
 */
#include "pictures/Font.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef BILLFOLD_PICTURE_TEXT
#include <SDL.h>
#include <SDL_ttf.h>
#endif

namespace pictures {

std::string FontPath(bool bold) {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BILLFOLD_FONT"); env != nullptr && *env != '\0') regular = env;
    if (!bold) return regular;
    // "/a/Foo.ttf" becomes "/a/Foo-Bold.ttf". A path without ".ttf", or one with no bold file
    // beside it, falls back to the regular face.
    const std::size_t dot = regular.rfind(".ttf");
    if (dot == std::string::npos) return regular;
    const std::string heavy = regular.substr(0, dot) + "-Bold.ttf";
    // With an error_code, exists does not throw; a failed lookup reads as "no bold file".
    std::error_code ec;
    return std::filesystem::exists(heavy, ec) ? heavy : regular;
}

#ifdef BILLFOLD_PICTURE_TEXT

std::unique_ptr<Font> Font::Open(int pixelSize, std::string& error, bool bold) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    const std::string path = FontPath(bold);
    TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
    if (face == nullptr) {
        error = "cannot open the font \"" + path + "\": " + TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(face, pixelSize));
}

// SDL_ttf must still be running here, since a face has to be closed before the library shuts down.
Font::~Font() { TTF_CloseFont(static_cast<TTF_Font*>(face_)); }

int Font::Width(std::string_view text) const {
    int w = 0, h = 0;
    // A string_view need not end in a null byte, which the C call requires, hence the copy.
    const std::string line(text);
    if (line.empty() || TTF_SizeUTF8(static_cast<TTF_Font*>(face_), line.c_str(), &w, &h) != 0) return 0;
    return w;
}

int Font::LineHeight() const { return TTF_FontHeight(static_cast<TTF_Font*>(face_)); }

void Font::Draw(Image& image, int x, int y, std::string_view text, Rgba color, Align align, bool vertical) const {
    if (text.empty()) return;
    const std::string line(text);
    // Rendered in white because only the alpha is read below; the real colour is applied by Blend.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(face_), line.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return;
    // One known byte order, whatever the renderer handed back.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return;
    const int w = rgba->w, h = rgba->h;
    // For text 40 pixels wide the shift is 0, 20 or 40 for left, centre and right.
    const int shift = align == Align::Center ? w / 2 : (align == Align::Right ? w : 0);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            // Rows are stepped by pitch, which may be larger than w * 4; byte 3 of each pixel is
            // its alpha.
            const std::uint8_t coverage = bytes[row * rgba->pitch + column * 4 + 3];
            if (coverage == 0) continue;
            // Turned a quarter left: the text's rows become columns, read upwards.
            const int px = vertical ? x + row : x - shift + column;
            // Centred text 40 wide puts column 0 at y + 20 and column 39 at y - 19, so it reads
            // upwards.
            const int py = vertical ? y + shift - column : y + row;
            image.Blend(px, py, color, coverage / 255.0f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

#else

std::unique_ptr<Font> Font::Open(int, std::string& error, bool) {
    error = "this build has no font library (it was built without the window front end)";
    return nullptr;
}

// Open is the one place that creates a Font and here it returns nullptr, so these bodies just
// complete the class.
Font::~Font() = default;
int Font::Width(std::string_view) const { return 0; }
int Font::LineHeight() const { return 0; }
void Font::Draw(Image&, int, int, std::string_view, Rgba, Align, bool) const {}

#endif

}  // namespace pictures
