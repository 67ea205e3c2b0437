/*
 * Provides a framebuffer of fixed size to render into without a window, and ways to get the
 * picture out. Its contents can be read back as RGBA bytes with the top row first, which is the
 * layout WritePng is given, or scaled onto the window. Each operation leaves the default
 * framebuffer bound, so a caller must bind this target again before drawing more into it.
 */
#include "app/window/OffscreenTarget.h"

#include <cstring>
#include <stdexcept>

#include "pictures/Image.h"

namespace engine::frontend {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the status is judged, so the default framebuffer is current even when the
    // constructor throws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("cannot make an off-screen picture of " + std::to_string(width) + "x" +
                                 std::to_string(height) + " (framebuffer status " + std::to_string(status) + ")");
    }
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
}

std::vector<std::uint8_t> OffscreenTarget::ReadPixels() const {
    const std::size_t row = std::size_t(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Asks for rows without padding, matching the row size the buffer was computed with.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first, so the rows are reversed: at height 3, output row 0 comes
    // from row 2.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&topDown[std::size_t(y) * row], &bottomUp[std::size_t(height_ - 1 - y) * row], row);
    }
    // The picture is opaque: whatever alpha blending left in the buffer is not part of it.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

void OffscreenTarget::BlitToWindow(int x, int y, int w, int h) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The whole picture is stretched to w by h with linear filtering; its aspect survives only if
    // the caller's rectangle has the same one. Depth is not copied.
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The writer receives a bare pointer without a length, so the size is checked here: a 2x2
    // picture needs exactly 16 bytes.
    if (rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        error = "picture size does not match its pixels";
        return false;
    }
    return pictures::WritePngFile(path, width, height, rgba.data(), error);
}

}  // namespace engine::frontend
