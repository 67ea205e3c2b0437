/*
 * Rasterises simple shapes into a byte buffer of four channels per pixel and saves it as PNG. The
 * shape methods work out which pixels they may touch and how much of each is covered, then hand
 * every pixel to Blend, which does the bounds check, the clamping of coverage and the mixing.
 * Smooth shapes get their coverage from the distance between a pixel's centre and the ideal
 * outline. WritePng passes the finished buffer to WritePngFile, which also serves callers with
 * pixels of their own.
 */
#include "pictures/Image.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

// The program's one PNG writer (the window's screenshots use it too); static, so
// its symbols stay inside this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace pictures {

namespace {

// Rounds to nearest instead of truncating: 100 under 200 at alpha 0.5 gives 150. Alpha must lie in
// 0..1 for the result to fit a byte, which Blend ensures.
std::uint8_t Mix(std::uint8_t under, std::uint8_t over, float alpha) {
    return static_cast<std::uint8_t>(std::lround(under + (over - under) * alpha));
}

// Distance from (px, py) to the segment (x0, y0)-(x1, y1).
float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    // t is the nearest point's position along the segment. For (0, 0)-(10, 0) and the point (13,
    // 4), t is 1.3, clamped to 1, so the distance is measured to the end point and is 5. A segment
    // of zero length uses t = 0 and acts as a single point, avoiding a division by zero.
    float t = lengthSquared > 0.0f ? ((px - x0) * dx + (py - y0) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// Sizes below 1 are raised to 1, so the buffer is never empty. pixels_ is sized from width_ and
// height_, so those two must stay declared before it in the class.
Image::Image(int width, int height, Rgba background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
        pixels_[i + 3] = background.a;
    }
}

Rgba Image::At(int x, int y) const {
    // Outside the picture the answer is transparent black, not an error.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::Blend(int x, int y, Rgba color, float coverage) {
    // This check does the clipping for callers that pass positions past the edges, such as
    // Font::Draw.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Callers may pass coverage below 0 or above 1 and rely on this clamp. Half coverage of a
    // colour with alpha 128 gives about 0.25.
    const float alpha = std::clamp(coverage, 0.0f, 1.0f) * (color.a / 255.0f);
    if (alpha <= 0.0f) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = Mix(pixels_[i], color.r, alpha);
    pixels_[i + 1] = Mix(pixels_[i + 1], color.g, alpha);
    pixels_[i + 2] = Mix(pixels_[i + 2], color.b, alpha);
    // The new layer's alpha plus what still shows of the old: an opaque pixel stays opaque, and a
    // fully transparent one takes on alpha itself.
    const float under = pixels_[i + 3] / 255.0f;
    pixels_[i + 3] = static_cast<std::uint8_t>(std::lround(255.0f * (alpha + under * (1.0f - alpha))));
}

void Image::FillRect(int x, int y, int w, int h, Rgba color) {
    // Clipping before the loops keeps a huge rectangle from visiting pixels outside the picture. A
    // zero or negative size leaves the range empty and draws nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) Blend(px, py, color);
    }
}

void Image::StrokeRect(int x, int y, int w, int h, Rgba color, int thickness) {
    const int t = std::max(1, std::min(thickness, std::min(w, h) / 2 + 1));
    FillRect(x, y, w, t, color);
    FillRect(x, y + h - t, w, t, color);
    // The sides start below the top band and end above the bottom one, so they do not blend a
    // translucent colour over the corners again.
    FillRect(x, y + t, t, h - 2 * t, color);
    FillRect(x + w - t, y + t, t, h - 2 * t, color);
}

void Image::Line(float x0, float y0, float x1, float y1, Rgba color, float thickness) {
    const float half = std::max(thickness, 0.5f) * 0.5f;
    // The box is grown by half the thickness plus a pixel so that the soft edge is not cut off.
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - half - 1.0f));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1.0f));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - half - 1.0f));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1.0f));
    for (int py = std::max(minY, 0); py <= std::min(maxY, height_ - 1); ++py) {
        for (int px = std::max(minX, 0); px <= std::min(maxX, width_ - 1); ++px) {
            const float d = SegmentDistance(px + 0.5f, py + 0.5f, x0, y0, x1, y1);
            // Coverage fades over one pixel around the edge. At thickness 2, half is 1: a centre
            // 0.5 away is fully covered, one at 1 is half covered, and one at 1.5 is left alone.
            Blend(px, py, color, half + 0.5f - d);
        }
    }
}

void Image::FillCircle(float cx, float cy, float radius, Rgba color) {
    const int minX = static_cast<int>(std::floor(cx - radius - 1.0f)), maxX = static_cast<int>(std::ceil(cx + radius + 1.0f));
    const int minY = static_cast<int>(std::floor(cy - radius - 1.0f)), maxY = static_cast<int>(std::ceil(cy + radius + 1.0f));
    for (int py = std::max(minY, 0); py <= std::min(maxY, height_ - 1); ++py) {
        for (int px = std::max(minX, 0); px <= std::min(maxX, width_ - 1); ++px) {
            const float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy);
            // The same one-pixel fade as in Line: with radius 5, a distance of 4.5 gives 1, 5
            // gives 0.5 and 5.5 gives 0.
            Blend(px, py, color, radius + 0.5f - d);
        }
    }
}

void Image::StrokeCircle(float cx, float cy, float radius, Rgba color, float thickness) {
    const float half = std::max(thickness, 0.5f) * 0.5f;
    const float outer = radius + half;
    const int minX = static_cast<int>(std::floor(cx - outer - 1.0f)), maxX = static_cast<int>(std::ceil(cx + outer + 1.0f));
    const int minY = static_cast<int>(std::floor(cy - outer - 1.0f)), maxY = static_cast<int>(std::ceil(cy + outer + 1.0f));
    for (int py = std::max(minY, 0); py <= std::min(maxY, height_ - 1); ++py) {
        for (int px = std::max(minX, 0); px <= std::min(maxX, width_ - 1); ++px) {
            // Distance to the circle's line rather than to its centre, so inner and outer edges
            // fade alike. With radius 10 and thickness 2, a pixel centre 11 away has d = 1 and
            // coverage 0.5.
            const float d = std::abs(std::hypot(px + 0.5f - cx, py + 0.5f - cy) - radius);
            Blend(px, py, color, half + 0.5f - d);
        }
    }
}

bool WritePngFile(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error) {
    // Cleared first so that a failure is not explained by an error code left over from an earlier
    // call.
    errno = 0;
    // The last argument is the row stride in bytes, so the rows must be packed without padding.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) == 0) {
        error = errno != 0 ? std::strerror(errno) : "the PNG writer failed";
        return false;
    }
    return true;
}

bool Image::WritePng(const std::string& path, std::string& error) const {
    return WritePngFile(path, width_, height_, pixels_.data(), error);
}

}  // namespace pictures
