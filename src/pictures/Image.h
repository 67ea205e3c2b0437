#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// A colour with straight (not premultiplied) alpha, 0 to 255 each.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Rgba WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(Rgba, Rgba) = default;
};

// Writes width x height RGBA pixels, rows top first, as a PNG file; false with
// the reason in `error` when the file cannot be written.
bool WritePngFile(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error);

// An RGBA picture in memory, top row first, drawn on by the CPU. Everything
// drawn is blended over what is there by its alpha and clipped to the
// picture, so callers may draw past the edges.
class Image {
public:
    Image(int width, int height, Rgba background);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Rgba At(int x, int y) const;

    // Blends one pixel; `coverage` (0..1) scales the colour's alpha.
    void Blend(int x, int y, Rgba color, float coverage = 1.0f);
    void FillRect(int x, int y, int w, int h, Rgba color);
    // The outline lies inside the rectangle.
    void StrokeRect(int x, int y, int w, int h, Rgba color, int thickness = 1);
    // A line of the given thickness with smooth edges.
    void Line(float x0, float y0, float x1, float y1, Rgba color, float thickness = 1.0f);
    void FillCircle(float cx, float cy, float radius, Rgba color);
    void StrokeCircle(float cx, float cy, float radius, Rgba color, float thickness = 1.0f);

    // Writes a PNG; false with the reason in `error` when it cannot.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace pictures
