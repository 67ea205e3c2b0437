#pragma once
// A PNG read back into RGBA pixels, for tests that look at what was drawn.
// Include from one source file per test executable.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace testing_pictures {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(int red, int green, int blue, int tolerance = 6) const {
        return std::abs(r - red) <= tolerance && std::abs(g - green) <= tolerance && std::abs(b - blue) <= tolerance;
    }
};

struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool valid() const { return width > 0 && height > 0; }
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// An empty Png when the file is missing or not a PNG.
inline Png ReadPng(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (data == nullptr) return {};
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * static_cast<std::size_t>(png.height) * 4);
    stbi_image_free(data);
    return png;
}

}  // namespace testing_pictures
