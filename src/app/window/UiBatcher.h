#pragma once
#include <vector>

#include <epoxy/gl.h>

#include "app/window/GlProgram.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace engine::frontend {

// Collects textured, coloured quads and draws runs that share a texture in
// one call. Positions are in whatever space the matrix given to Flush maps
// (canvas pixels for overlays, the world for world-space canvases).
class UiBatcher {
public:
    UiBatcher();
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    // Corners bottom-left, top-left, top-right, bottom-right with their
    // texture coordinates.
    void Quad(GLuint texture, const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color color);
    // Draws everything queued with the matrix, then empties the queue.
    void Flush(const Matrix4x4& matrix);
    bool empty() const { return vertices_.empty(); }
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Vector4 color;
    };
    struct Run {
        GLuint texture;
        GLsizei first;
        GLsizei count;
    };
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    int drawCalls_ = 0;
};

}  // namespace engine::frontend
