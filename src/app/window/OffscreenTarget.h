#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

namespace engine::frontend {

// A framebuffer of a fixed size with colour and depth: screenshots draw here,
// so the picture has the asked-for size whatever the window or display does.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA rows from the top, as image files hold them.
    std::vector<std::uint8_t> ReadPixels() const;
    // Copies the picture into the window's framebuffer, fitted to `x,y,w,h`.
    void BlitToWindow(int x, int y, int w, int h) const;

private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_;
    int height_;
};

// Writes RGBA rows (top first) as a PNG; false with the reason on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace engine::frontend
